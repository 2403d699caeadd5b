#include "data/FTexiao.h"

#include <algorithm>
#include <string_view>

#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"

FTexiao& FTexiao::GO() { return Singleton<FTexiao>::Get(); }

Sp<DTexiao> FTexiao::PreSCTexiao(int zid) {
    SQLiteHelper db;
    const std::string T = "Texiao";
    auto v = std::make_shared<DTexiao>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->IsFloat = db.QueryBoolInt(T, "IsF", zid);
    int type = db.QueryInt(T, "Type", zid);
    v->Type = type >= 1 && type <= 5 ? static_cast<ZETexiaoType>(type) : ZETexiaoType::None;
    float xia = db.QueryFloat(T, "Xia", zid);
    if (xia != -1.0f) v->Xia = xia;
    float shang = db.QueryFloat(T, "Shang", zid);
    if (shang != -1.0f) v->Shang = shang;
    v->Miaoshu = db.QueryString(T, "Miaoshu", zid);
    v->MiaoshuOrigin = v->Miaoshu;
    v->QuanzI = 1;
    v->BuffChushi = 1;
    v->BuffAddi = 1;
    v->XSZhi = 0;
    db.SQLiteClose();
    return v;
}

Sp<DTexiao> FTexiao::SCTexiao(int zid, int quanzI) {
    const Sp<DTexiao>* tp = LinS::DD().PreTexiaoDic.Find(zid);
    if (!tp || !*tp) return nullptr;
    const DTexiao& t = **tp;
    auto v = std::make_shared<DTexiao>();
    v->Zid = t.Zid;
    v->Name = t.Name;
    v->Type = t.Type;
    v->IsFloat = t.IsFloat;
    v->Xia = t.Xia;
    v->Shang = t.Shang;
    v->MiaoshuOrigin = t.MiaoshuOrigin;
    ReTexiao(*v, quanzI);
    return v;
}

namespace {
std::string ReplaceAllX(const std::string& text, const std::string& by) {
    std::string out;
    out.reserve(text.size() + by.size());
    for (char c : text) {
        if (c == 'X')
            out += by;
        else
            out += c;
    }
    return out;
}
}  // namespace

DTexiao& FTexiao::ReTexiao(DTexiao& v, int quanzI) {
    v.QuanzI = quanzI;
    int a = std::clamp(quanzI, 1, 10);
    if (v.Type == ZETexiaoType::Buff || v.Type == ZETexiaoType::Debuff) {
        v.BuffChushi = quanzI < 2 ? 1 : a / 2;
        v.BuffAddi = a >= 8 ? 2 : 1;
        // built in one buffer: every skill a month teaches makes its effects anew
        const std::string first = std::to_string(v.BuffChushi), each = std::to_string(v.BuffAddi);
        static constexpr std::string_view kFirst = "，首次", kEach = "层，每次", kStacks = "层";
        std::string text;
        text.reserve(v.MiaoshuOrigin.size() + kFirst.size() + first.size() + kEach.size() + each.size() +
                     kStacks.size());
        text.append(v.MiaoshuOrigin).append(kFirst).append(first).append(kEach).append(each).append(kStacks);
        v.Miaoshu = std::move(text);
    } else if (v.Xia > 0 && v.Shang > 0) {
        float value = v.Shang + ((v.Shang - v.Xia) / -10.0f) * static_cast<float>(a);
        std::string text;
        if (v.IsFloat) {
            v.XSZhi = value;
            text = std::to_string(static_cast<int>(value * 100.0f));
        } else {
            v.XSZhi = static_cast<float>(static_cast<int>(value));
            text = std::to_string(static_cast<int>(value));
        }
        v.Miaoshu = ReplaceAllX(v.MiaoshuOrigin, text);
    } else {
        v.Miaoshu = v.MiaoshuOrigin;
    }
    return v;
}

int FTexiao::JSJinengQuanzhong(int quality, int level) {
    float w = (static_cast<float>(quality + 1) * 1.5f) * (static_cast<float>(level) / 10.0f);
    int i = static_cast<int>(w);
    if (i <= 1) return 1;
    if (i > 10) return 10;
    return i;
}

int FTexiao::JSJinengQuanzhong(const DJineng& jn) { return JSJinengQuanzhong(I(jn.Pinzhi), jn.Level); }
