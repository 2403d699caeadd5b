/*
 * Builds weapons from table Zhuangbei at a given quality and copies them, with a description made
 * anew each time. Every scaled value is kept beside its unscaled original, in the field with the
 * leading O. The wording itself comes from ZFun, to which SCMiaoshu and ShutoBiS pass straight on.
 */
#include "data/FZhuangbei.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FZhuangbei& FZhuangbei::GO() { return Singleton<FZhuangbei>::Get(); }

Sp<DZhuangbei> FZhuangbei::SCPreZhuangbei(int zid, int quality) {
    SQLiteHelper db;
    const std::string T = "Zhuangbei";
    auto v = std::make_shared<DZhuangbei>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->Pinzhi = static_cast<ZEPinzhi>(quality);
    std::string type = db.QueryString(T, "Type", zid);
    if (!TryParseEnum(type, v->Type)) {
        engine::Log::Error("database: Zhuangbei row {} has the kind '{}'; read as None", zid, type);
        v->Type = ZEWQType::None;
    }
    v->MoxingS = db.QueryString(T, "MoxingS", zid);
    float m = static_cast<float>(quality) * 0.1f + 1.0f;
    // Stores the original and the scaled value together. Fractions are cut off and negative
    // results become 0: at quality 5 the factor is 1.5, so a Gong of 25 gives 37.
    auto stat = [&](const char* col, int& o, int& value) {
        o = db.QueryInt(T, col, zid);
        int s = static_cast<int>(m * static_cast<float>(o));
        value = s < 0 ? 0 : s;
    };
    stat("Gong", v->OGong, v->Gong);
    stat("Fang", v->OFang, v->Fang);
    stat("Qing", v->OQing, v->Qing);
    stat("Quan", v->OQuan, v->Quan);
    stat("Jian", v->OJian, v->Jian);
    stat("Dao", v->ODao, v->Dao);
    stat("Qi", v->OQi, v->Qi);
    stat("Anqi", v->OAnqi, v->Anqi);
    stat("Yiliao", v->OYiliao, v->Yiliao);
    stat("Dushu", v->ODushu, v->Dushu);
    // Like stat, but these coefficients stay fractional, so small differences between qualities
    // are not lost to truncation.
    auto coef = [&](const char* col, float& o, float& value) {
        o = db.QueryFloat(T, col, zid);
        float s = m * o;
        value = s <= 0.0f ? 0.0f : s;
    };
    coef("QuanJC", v->OQuanJC, v->QuanJC);
    coef("JianJC", v->OJianJC, v->JianJC);
    coef("DaoJC", v->ODaoJC, v->DaoJC);
    coef("QiJC", v->OQiJC, v->QiJC);
    // The four YQ values are taken as they stand and do not grow with quality.
    v->QuanYQ = db.QueryInt(T, "QuanYQ", zid);
    v->JianYQ = db.QueryInt(T, "JianYQ", zid);
    v->DaoYQ = db.QueryInt(T, "DaoYQ", zid);
    v->QiYQ = db.QueryInt(T, "QiYQ", zid);
    db.SQLiteClose();
    // Has to come last, since the description is made from the finished record.
    v->Miaoshu = SCMiaoshu(*v);
    return v;
}

Sp<DZhuangbei> FZhuangbei::CopyZhuangbei(const DZhuangbei& cp) {
    // The copy takes over the scaled values as they are; nothing is read from the database or
    // scaled again.
    auto v = std::make_shared<DZhuangbei>(cp);
    v->Miaoshu = SCMiaoshu(*v);
    return v;
}

std::string FZhuangbei::SCMiaoshu(const DZhuangbei& w) { return ZFun::GO().SCMiaoshu(w); }

std::string FZhuangbei::ShutoBiS(float value) { return ZFun::GO().ShutoBiS(value); }
