#pragma once
// Events made in code for world tests, filed into the event cache as the preload would (with
// the table copy a start begins from).
#include <initializer_list>
#include <string>

#include "data/LinS.h"
#include "data/Shijian.h"

namespace testsupport {

/// A cached event of that id and kind, with a table copy of its current fields.
inline Sp<Shijian> CacheEvent(int zid, ZEJQType kind = ZEJQType::Yiban,
                              const std::string& name = "测试事件") {
    auto sj = std::make_shared<Shijian>();
    sj->Zid = zid;
    sj->JQType = kind;
    sj->Name = name;
    LinS::DD().PreShijianDic.Set(zid, sj);
    return sj;
}

/// Takes the event's current fields as the table's (call after filling it in).
inline void Seal(const Sp<Shijian>& sj) {
    sj->Biao = nullptr;
    sj->Biao = std::make_shared<Shijian>(*sj);
}

inline std::vector<Sp<Shijian::Duihua>> Lines(std::initializer_list<std::pair<int, const char*>> l) {
    std::vector<Sp<Shijian::Duihua>> out;
    for (auto& [who, text] : l) out.push_back(MakeTupleTwo(who, std::string(text)));
    return out;
}

}  // namespace testsupport
