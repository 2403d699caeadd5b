/*
 * Prints an object graph of the binary save format as text in two ways and measures what sharing
 * texts saves. DumpGraph starts at the root and lets a Dumper recurse, Val handing references to
 * Obj and Obj handing members back to Val, while both append to one string. It shows values as a
 * program sees them, without spare list capacity or type details. OutlineGraph instead goes
 * through the graph's object list in order and prints stored slots and member types too.
 * BytesOfRepeatedTexts goes through the same list and counts how often each text is referred to.
 */
#include "support/NrbfDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nrbftest {

using namespace engine::nrbf;

namespace {

// The text and the numbering build up across calls, so each dump needs a fresh Dumper.
struct Dumper {
    // Applies to the record that gets number 1, which is the root when the root itself is a
    // numbered record.
    bool sortRoot = false;
    std::unordered_map<const Object*, int> seen;
    std::string out;

    // With start position 0, rfind can match at the front alone, so this is a prefix test that
    // does not search the rest of the string.
    static bool Starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

    // Primitive arrays keep their elements packed in raw bytes and other arrays keep Values, so
    // the two need different access.
    void Element(const Object* arr, int32_t i) {
        if (arr->IsPrimitiveArray())
            Val(arr->PrimitiveAt(i));
        else
            Val(arr->values[static_cast<size_t>(i)]);
    }

    // The prefixes keep kinds apart: the int 5 prints as "5", the 64-bit 5 as "l5" and an
    // enumeration value 5 as "e5".
    void Val(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                out += "null";
                return;
            case Value::Kind::Primitive:
                switch (v.prim) {
                    case PrimitiveType::Int32:
                        out += std::to_string(v.AsInt32());
                        return;
                    case PrimitiveType::Int64:
                        out += "l" + std::to_string(v.AsInt64());
                        return;
                    case PrimitiveType::Boolean:
                        out += v.AsBool() ? "true" : "false";
                        return;
                    case PrimitiveType::Single:
                        // Floats are printed by their bits, so no rounding can hide a difference:
                        // 0.1f gives "f3dcccccd", and 0 and -0 stay distinct.
                        out += fmt::format("f{:08x}", static_cast<uint32_t>(v.bits));
                        return;
                    case PrimitiveType::Double:
                        out += fmt::format("d{:016x}", v.bits);
                        return;
                    case PrimitiveType::DateTime: {
                        DateTime d{v.bits};
                        out += fmt::format("t{}:{}", d.Ticks(), d.Kind());
                        return;
                    }
                    default:
                        out += "?prim";
                        return;
                }
            case Value::Kind::Ref:
                Obj(v.ref);
                return;
        }
    }

    void Obj(const Object* o) {
        if (o->IsString()) {
            // Hex keeps commas, brackets and quotes inside a text from being taken for the dump's
            // own punctuation. "a" gives "s61" and an empty text a bare "s", which differs from
            // "null".
            out += "s";
            for (unsigned char c : o->raw) out += fmt::format("{:02x}", c);
            return;
        }
        // The list and dictionary cases below read their arrays directly, so this marker appears
        // for an array reached in some other way, such as a plain array member.
        if (o->kind == Object::Kind::Array) {
            out += "?array";
            return;
        }
        const std::string& name = o->cls->name;
        // Lists, dictionaries and enumeration values return before the numbering, so they use up
        // no number, and a list referred to twice is printed twice in full.
        if (Starts(name, "System.Collections.Generic.List`1")) {
            const Value* items = o->Member("_items");
            const Value* size = o->Member("_size");
            out += "[";
            // The backing array may be longer than the list: with 4 slots and _size 2, two
            // elements are printed. A missing field or a null array gives "[]".
            for (int32_t i = 0; size && items && items->ref && i < size->AsInt32(); ++i) {
                if (i) out += ",";
                Element(items->ref, i);
            }
            out += "]";
            return;
        }
        if (Starts(name, "System.Collections.Generic.Dictionary`2")) {
            const Value* pairs = o->Member("KeyValuePairs");
            out += "{";
            if (pairs && pairs->ref) {
                bool first = true;
                for (const Value& p : pairs->ref->values) {
                    if (!first) out += ",";
                    first = false;
                    // Each pair must be a reference to an object with both members, since neither
                    // is checked here.
                    Val(*p.ref->Member("key"));
                    out += ":";
                    Val(*p.ref->Member("value"));
                }
            }
            out += "}";
            return;
        }
        // An enumeration value is stored as an object with the single member value__, so
        // Tint::Gold prints as "e7".
        if (o->cls->members.size() == 1 && o->cls->members[0].name == "value__") {
            out += "e" + std::to_string(o->values[0].AsInt32());
            return;
        }
        auto it = seen.find(o);
        if (it != seen.end()) {
            out += "@" + std::to_string(it->second);
            return;
        }
        int n = static_cast<int>(seen.size()) + 1;
        // The number is recorded before the members are visited. A record that points at itself
        // then prints "@1" inside "#1(...)" instead of recursing without end.
        seen.emplace(o, n);
        out += "#" + std::to_string(n) + "(";
        // Sorting moves indexes only, so each name stays paired with its own value.
        std::vector<size_t> order(o->values.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (sortRoot && n == 1)
            std::sort(order.begin(), order.end(),
                      [&](size_t a, size_t b) { return o->cls->members[a].name < o->cls->members[b].name; });
        for (size_t k = 0; k < order.size(); ++k) {
            size_t i = order[k];
            if (k) out += ",";
            out += o->cls->members[i].name + "=";
            Val(o->values[i]);
        }
        out += ")";
    }
};

}  // namespace

namespace {

std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
    return out;
}

// Primitive types carry their element type after the colon and class types their class name; the
// remaining types are fully told by their own number.
std::string TypeText(const TypeRef& t) {
    switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return fmt::format("{}:{}", static_cast<int>(t.type), static_cast<int>(t.prim));
        case BinaryType::SystemClass:
            return fmt::format("{}:{}", static_cast<int>(t.type), StripAssemblyNames(t.name));
        case BinaryType::Class:
            return fmt::format("{}:{}", static_cast<int>(t.type), StripAssemblyNames(t.name));
        default:
            return std::to_string(static_cast<int>(t.type));
    }
}

}  // namespace

std::string OutlineGraph(const Graph& g) {
    std::unordered_map<const Object*, int> number;
    // Numbers are given in a first pass because a value may refer to an object that comes later in
    // the list. Texts get none, so writing a text once or twice does not shift the numbers of
    // other objects.
    for (const Object& o : g.Objects())
        if (!o.IsString()) number.emplace(&o, static_cast<int>(number.size()) + 1);
    auto value = [&](const Value& v) -> std::string {
        switch (v.kind) {
            case Value::Kind::Null:
                return "null";
            case Value::Kind::Primitive:
                return fmt::format("p{}:{:x}", static_cast<int>(v.prim), v.bits);
            case Value::Kind::Ref:
                if (v.ref->IsString()) return "s" + Hex(v.ref->raw);
                // An object that is not in the graph's list makes at() throw rather than print a
                // wrong number.
                return "#" + std::to_string(number.at(v.ref));
        }
        return "?";
    };
    std::unordered_set<const ClassInfo*> declared;
    std::string out;
    for (const Object& o : g.Objects()) {
        if (o.IsString()) continue;
        out += "#" + std::to_string(number.at(&o));
        if (o.IsClass()) {
            out += (o.valueType ? " inline " : " class ") + StripAssemblyNames(o.cls->name);
            // insert reports true the first time a ClassInfo is met, so the member list is printed
            // with the first object of a class and left out for later ones.
            if (declared.insert(o.cls).second) {
                out += " {";
                for (auto& m : o.cls->members) out += " " + m.name + "=" + TypeText(m.type);
                out += " }";
            }
            for (const Value& v : o.values) out += " " + value(v);
        } else if (o.IsPrimitiveArray()) {
            out += fmt::format(" array {} [{}] {}", TypeText(o.element()), o.length, Hex(o.raw));
        } else {
            out += fmt::format(" array {} [{}]", TypeText(o.element()), o.length);
            for (const Value& v : o.values) out += " " + value(v);
        }
        out += "\n";
    }
    return out;
}

size_t BytesOfRepeatedTexts(const Graph& g) {
    std::unordered_map<const Object*, int> refs;
    for (const Object& o : g.Objects())
        for (const Value& v : o.values)
            if (v.kind == Value::Kind::Ref && v.ref->IsString()) ++refs[v.ref];
    size_t bytes = 0;
    // A text record and a reference both spend 5 bytes on kind and id, so each reference saves
    // exactly the length-prefixed text. "alpha" used three times saves 2 * 6 = 12 bytes; a text
    // used once saves 0.
    for (auto& [text, n] : refs) {
        std::string record;
        AppendPrefixedString(record, text->raw);  // the text as a record writes it, after kind and id
        bytes += static_cast<size_t>(n - 1) * record.size();
    }
    return bytes;
}

std::string DumpGraph(const Graph& g, bool rootByName) {
    Dumper d;
    d.sortRoot = rootByName;
    // The graph must have a root, as Obj reads it without a check.
    d.Obj(g.root);
    return d.out;
}

}  // namespace nrbftest
