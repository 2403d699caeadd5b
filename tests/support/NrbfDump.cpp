#include "support/NrbfDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace nrbftest {

using namespace engine::nrbf;

namespace {

struct Dumper {
    bool sortRoot = false;
    std::unordered_map<const Object*, int> seen;
    std::string out;

    static bool Starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

    void Element(const Object* arr, int32_t i) {
        if (arr->IsPrimitiveArray())
            Val(arr->PrimitiveAt(i));
        else
            Val(arr->values[static_cast<size_t>(i)]);
    }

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
            out += "s";
            for (unsigned char c : o->raw) out += fmt::format("{:02x}", c);
            return;
        }
        if (o->kind == Object::Kind::Array) {
            out += "?array";
            return;
        }
        const std::string& name = o->cls->name;
        if (Starts(name, "System.Collections.Generic.List`1")) {
            const Value* items = o->Member("_items");
            const Value* size = o->Member("_size");
            out += "[";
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
                    Val(*p.ref->Member("key"));
                    out += ":";
                    Val(*p.ref->Member("value"));
                }
            }
            out += "}";
            return;
        }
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
        seen.emplace(o, n);
        out += "#" + std::to_string(n) + "(";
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

std::string DumpGraph(const Graph& g, bool rootByName) {
    Dumper d;
    d.sortRoot = rootByName;
    d.Obj(g.root);
    return d.out;
}

}  // namespace nrbftest
