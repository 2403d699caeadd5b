/*
 * Flattens a record into one string by passing itself as the visitor to the record's Fields, which
 * calls operator() for each listed field. Put chooses the notation by type and enters Fields again
 * for a nested record. Pointers are followed to their contents without remembering visited
 * objects, so the records must not form a cycle.
 */
#pragma once
// Every saved field of a record as one text, records it holds included (through their own field
// lists), floats by their bits: two records of the same text hold the same values.
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Sp.h"
#include "engine/Dic.h"
#include "engine/Text.h"

namespace testsupport {

class RecordText {
  public:
    template <class R>
    static std::string Of(const R& r) {
        RecordText t;
        t.Put(r);
        return t.out_;
    }
    template <class T>
    void operator()(const char* name, const T& field) {
        out_ += name;
        out_ += '=';
        Put(field);
        out_ += ';';
    }

  private:
    template <class T>
    void Put(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ += v ? '1' : '0';
        } else if constexpr (std::is_same_v<T, float>) {
            // Bits rather than decimals: 1.0f gives 1065353216, and 0 and -0 differ.
            out_ += std::to_string(std::bit_cast<uint32_t>(v));
        } else if constexpr (std::is_same_v<T, double>) {
            out_ += std::to_string(std::bit_cast<uint64_t>(v));
        } else if constexpr (std::is_enum_v<T>) {
            out_ += std::to_string(static_cast<long long>(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
            out_ += std::to_string(v);
        } else if constexpr (std::is_same_v<T, engine::Text>) {
            // A null text prints as bare null and an empty one as a pair of quotes, so the two
            // never look alike.
            out_ += v.IsNull() ? std::string("null") : '"' + static_cast<const std::string&>(v) + '"';
        } else if constexpr (std::is_same_v<T, std::string>) {
            out_ += '"' + v + '"';
        } else {
            // a record with a field list
            out_ += '{';
            // Fields is called on a non-const record, hence the cast; operator() takes its field
            // by const reference and changes nothing.
            const_cast<T&>(v).Fields(*this);
            out_ += '}';
        }
    }
    template <class T>
    void Put(const Sp<T>& p) {
        if (p)
            Put(*p);
        else
            out_ += "null";
    }
    template <class T>
    void Put(const std::vector<T>& l) {
        out_ += '[';
        for (const auto& e : l) {
            Put(e);
            out_ += ',';
        }
        out_ += ']';
    }
    template <class K, class V, class H>
    void Put(const engine::Dic<K, V, H>& d) {
        out_ += '<';
        for (const auto& [k, v] : d) {
            Put(k);
            out_ += ':';
            Put(v);
            out_ += ',';
        }
        out_ += '>';
    }

    std::string out_;
};

}  // namespace testsupport
