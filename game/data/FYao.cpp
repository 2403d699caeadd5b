/*
 * Builds medicines from tables Yao2 and Yao and scales them to a quality. SCYao2 takes its values
 * from the row as they are, whereas SCPreYao and SCYao derive the working values from the
 * originals, the fields that begin with O, through Rescale.
 */
#include "data/FYao.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FYao& FYao::GO() { return Singleton<FYao>::Get(); }

Sp<DYao> FYao::SCYao2(int zid) {
    SQLiteHelper db;
    const std::string T = "Yao2";
    auto v = std::make_shared<DYao>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->Miaoshu = db.QueryString(T, "Miaoshu", zid);
    std::string pz = db.QueryString(T, "Pinzhi", zid);
    if (!TryParseEnum(pz, v->Pinzhi)) {
        engine::Log::Error("database: Yao2 row {} has the quality '{}'; read as None", zid, pz);
        v->Pinzhi = ZEPinzhi::None;
    }
    v->Lujing = db.QueryString(T, "Lujing", zid);
    // each value only when above 0: an absent one stays 0
    if (int a = db.QueryInt(T, "HpUP", zid); a > 0) v->BaseHPUP = a;
    if (int a = db.QueryInt(T, "MpUP", zid); a > 0) v->BaseNeiliUP = a;
    // The column Jiedu lands in the field Zhongdu, which the older table fills from a column of
    // its own name.
    if (int a = db.QueryInt(T, "Jiedu", zid); a > 0) v->Zhongdu = a;
    if (float f = db.QueryFloat(T, "HP", zid); f > 0) v->HpF = f;
    if (float f = db.QueryFloat(T, "MP", zid); f > 0) v->MpF = f;
    v->Count = 1;
    db.SQLiteClose();
    return v;
}

namespace {
void Rescale(DYao& v, float m) {
    auto s = [m](int o) {
        int x = static_cast<int>(m * static_cast<float>(o));
        return x < 1 ? 1 : x;
    };
    v.BaseHPUP = s(v.OBaseHPUP);
    v.BaseNeiliUP = s(v.OBaseNeiliUP);
    v.HP = s(v.OHP);
    v.Neili = s(v.ONeili);
    v.Tili = s(v.OTili);
    v.Zhongdu = s(v.OZhongdu);
    v.Neishang = s(v.ONeishang);
}
}  // namespace

Sp<DYao> FYao::SCPreYao(int zid, int quality) {
    SQLiteHelper db;
    const std::string T = "Yao";
    auto v = std::make_shared<DYao>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->OBaseHPUP = db.QueryInt(T, "BaseHPUP", zid);
    v->OBaseNeiliUP = db.QueryInt(T, "BaseNeiliUP", zid);
    v->OHP = db.QueryInt(T, "HP", zid);
    v->ONeili = db.QueryInt(T, "Neili", zid);
    v->OTili = db.QueryInt(T, "Tili", zid);
    v->OZhongdu = db.QueryInt(T, "Zhongdu", zid);
    v->ONeishang = db.QueryInt(T, "Neishang", zid);
    v->Pinzhi = static_cast<ZEPinzhi>(quality);
    // Each quality step adds a tenth, so quality 0 keeps the originals and quality 5 multiplies
    // them by 1.5. The originals must have been read before this call.
    Rescale(*v, static_cast<float>(quality) * 0.1f + 1.0f);
    db.SQLiteClose();
    return v;
}

Sp<DYao> FYao::SCYao(int zid, int quality) {
    auto v = ZFun::GO().SCYao(zid);
    if (!v) return nullptr;
    // The number is cast without a range check, so the caller has to pass a valid ZEPinzhi value.
    v->Pinzhi = static_cast<ZEPinzhi>(quality);
    Rescale(*v, static_cast<float>(quality) * 0.1f + 1.0f);
    return v;
}
