/*
 * Builds a talent from its row of table Tianfu and composes its description from the bonuses
 * instead of reading one. Two local helpers each read a column, store the value and append a label
 * to the text, so the order of the calls is the order in which the player reads the bonuses. Both
 * use the open database, so every call has to come before SQLiteClose.
 */
#include "data/FTianfu.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"

FTianfu& FTianfu::GO() { return Singleton<FTianfu>::Get(); }

Sp<DTianfu> FTianfu::SCTianfu(int zid) {
    SQLiteHelper db;
    const std::string T = "Tianfu";
    auto v = std::make_shared<DTianfu>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    std::string pz = db.QueryString(T, "Pinzhi", zid);
    if (!TryParseEnum(pz, v->Pinzhi)) {
        engine::Log::Error("database: Tianfu row {} has the quality '{}'; read as None", zid, pz);
        v->Pinzhi = ZEPinzhi::None;
    }
    std::string ms;
    // The factor is applied before both storing and printing, so field and text agree: an HPUp
    // column of 5 gives a field of 20 and the text " 气血上限+20". A value of 0 or less is stored but
    // not mentioned.
    auto bonus = [&](const char* col, const char* label, int& field, int factor = 1) {
        field = db.QueryInt(T, col, zid) * factor;
        if (field > 0) ms += label + std::to_string(field);
    };
    bonus("Gong", "攻+", v->Gong);  // the only label without a leading blank
    bonus("Fang", " 防+", v->Fang);
    bonus("Qing", " 轻+", v->Qing);
    bonus("GongQ", " 攻潜+", v->GongQ);
    bonus("FangQ", " 防潜+", v->FangQ);
    bonus("QingQ", " 轻潜+", v->QingQ);
    bonus("Quan", " 拳系+", v->Quan);
    bonus("Jian", " 剑系+", v->Jian);
    bonus("Dao", " 刀系+", v->Dao);
    bonus("Qi", " 奇系+", v->Qi);
    bonus("QuanQ", " 拳潜+", v->QuanQ);
    bonus("JianQ", " 剑潜+", v->JianQ);
    bonus("DaoQ", " 刀潜+", v->DaoQ);
    bonus("QiQ", " 奇潜+", v->QiQ);
    bonus("Anqi", " 暗器+", v->Anqi);
    bonus("Yiliao", " 医术+", v->Yiliao);
    bonus("Dushu", " 毒术+", v->Dushu);
    bonus("HPUp", " 气血上限+", v->HPUp, 4);
    bonus("MPUp", " 内力上限+", v->MPUp, 4);
    bonus("Jiqi", " 集气速度+", v->Jiqi);
    // The column holds whole percents and the field a fraction: 15 is stored as 0.15 and shown as
    // "15%". The text uses the whole number, which avoids printing a rounded float.
    auto rate = [&](const char* col, const char* label, float& field) {
        int whole = db.QueryInt(T, col, zid);
        field = static_cast<float>(whole) / 100.0f;
        if (field > 0) ms += label + std::to_string(whole) + "%";
    };
    rate("Mianshang", " 免伤+", v->Mianshang);
    rate("Fudiyu", " 负面抵御+", v->Fudiyu);
    rate("Neishangbi", " 附加内力伤+", v->Neishangbi);
    rate("Yuanhu", " 援护+", v->Yuanhu);
    rate("Ewaishang", " 重伤+", v->Ewaishang);
    rate("Zhenshang", " 真实伤害+", v->Zhenshang);
    rate("ShaMP", " 杀内力+", v->ShaMP);
    rate("WushiFang", " 无视防御+", v->WushiFang);
    rate("Xixue", " 吸血+", v->Xixue);
    rate("HuiheHP", " 回合回血+", v->HuiheHP);
    rate("HuiheMP", " 回合回蓝+", v->HuiheMP);
    rate("Shanbi", " 闪避+", v->Shanbi);
    rate("Mingzhong", " 命中+", v->Mingzhong);
    rate("Baoji", " 暴击+", v->Baoji);
    rate("Zhaojia", " 招架+", v->Zhaojia);
    rate("Fanji", " 反击+", v->Fanji);
    rate("Fanzhen", " 反震+", v->Fanzhen);
    v->Miaoshu = ms;
    db.SQLiteClose();
    return v;
}
