/*
 * Builds skill records: from a database row, as a copy of an existing record, or by rescaling one
 * in place after its level changed. Unscaled values stay in the fields ending in O and in
 * WeiliOrigin, and the level-dependent fields are computed from them with the factor of the level.
 * Effects are made through FTexiao with a weight taken from quality and level, so both have to be
 * set before the effects. A skill of type Qishi shows the description of its first effect, which
 * is therefore copied last.
 */
#include "data/FJineng.h"

#include <algorithm>

#include "data/FTexiao.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/BlockPool.h"
#include "engine/Log.h"

FJineng& FJineng::GO() { return Singleton<FJineng>::Get(); }

namespace {
/// bi x value in single precision, truncated toward zero (so level 9 turns 100 into 93).
int Scaled(float bi, int value) { return static_cast<int>(bi * static_cast<float>(value)); }

// Appends without clearing, so two columns can feed the same list. A name that doesn't parse is
// logged and skipped, and the rest of the cell still counts.
void AppendBuffs(const std::string& text, std::vector<ZEJueBuff>& to, int zid, const char* column) {
    // ZEJueBuff has no None member, so without this test an empty cell written as "None" would be
    // logged as an unknown buff.
    if (text == "None") return;
    for (const std::string& item : SplitListText(text, '|', true)) {
        ZEJueBuff b;
        if (TryParseEnum(item, b))
            to.push_back(b);
        else
            engine::Log::Error("database: Jineng row {} column {} names no buff '{}'; skipped", zid, column,
                               item);
    }
}
}  // namespace

// Reads the row zid and scales it for the level, which is capped at 10; there is no lower limit. A
// bad effect id doesn't stop the load: the skill is returned without the effect.
Sp<DJineng> FJineng::SCDJineng(int zid, int level) {
    SQLiteHelper db;
    const std::string T = "Jineng";
    auto v = std::make_shared<DJineng>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->Miaoshu = db.QueryString(T, "Miaoshu", zid);
    v->Pinzhi = ColumnEnumOr(db.QueryString(T, "Pinzhi", zid), ZEPinzhi::None, T, zid, "Pinzhi");
    v->Menpai = ColumnEnumOr(db.QueryString(T, "Menpai", zid), ZEMenpai::None, T, zid, "Menpai");
    std::string type = db.QueryString(T, "Type", zid);
    // "Teji" is not a name in the ZEJNType table, so it is mapped to Zhaojia by hand before the
    // general parse.
    v->Type = type == "Teji" ? ZEJNType::Zhaojia : ColumnEnumOr(type, ZEJNType::None, T, zid, "Type");
    v->Zhaoshi = ColumnEnumOr(db.QueryString(T, "Zhaoshi", zid), ZEZhaoshi::Gang, T, zid, "Zhaoshi");
    v->FtxZKey = db.QueryString(T, "FtxZKey", zid);
    // The cap has to come before the factor and the effect weight are computed, since both read
    // v->Level.
    v->Level = std::min(level, 10);
    float bi = ZFun::GO().GetBiFromLevel(v->Level);
    v->Michuan = db.QueryInt(T, "Michuan", zid);
    if (v->Type == ZEJNType::Neigong) v->Miaoshu += "（部分效果需八级体现）";
    v->QishiCD = v->Type == ZEJNType::Qishi ? db.QueryInt(T, "CDHuihe", zid) : 0;
    v->QishiHuihe = 0;

    v->HPUP = db.QueryInt(T, "HPUP", zid);
    v->NeiliUP = db.QueryInt(T, "NeiliUP", zid);
    v->Gong = db.QueryInt(T, "Gong", zid);
    v->GongQ = db.QueryInt(T, "GongQ", zid);
    v->Fang = db.QueryInt(T, "Fang", zid);
    v->FangQ = db.QueryInt(T, "FangQ", zid);
    v->Qing = db.QueryInt(T, "Qing", zid);
    v->QingQ = db.QueryInt(T, "QingQ", zid);
    v->Quan = db.QueryInt(T, "Quan", zid);
    v->QuanQ = db.QueryInt(T, "QuanQ", zid);
    v->Jian = db.QueryInt(T, "Jian", zid);
    v->JianQ = db.QueryInt(T, "JianQ", zid);
    v->Dao = db.QueryInt(T, "Dao", zid);
    v->DaoQ = db.QueryInt(T, "DaoQ", zid);
    v->Qi = db.QueryInt(T, "Qi", zid);
    v->QiQ = db.QueryInt(T, "QiQ", zid);
    v->Anqi = db.QueryInt(T, "Anqi", zid);
    v->Yiliao = db.QueryInt(T, "Yiliao", zid);
    v->Dushu = db.QueryInt(T, "Dushu", zid);
    v->NFantan = db.QueryFloat(T, "NFantan", zid);
    v->NMianshang = db.QueryFloat(T, "NMianshang", zid);
    v->NFudiyu = db.QueryFloat(T, "NFudiyu", zid);
    v->NNeishangbi = db.QueryFloat(T, "NNeishangbi", zid);
    v->NYuanhu = db.QueryFloat(T, "NYuanhu", zid);
    v->NBaoji = db.QueryFloat(T, "NBaoji", zid);
    v->NEwaishang = db.QueryFloat(T, "NEwaishang", zid);
    v->NZhenshang = db.QueryFloat(T, "NZhenshang", zid);
    v->NShaMP = db.QueryFloat(T, "NShaMP", zid);
    v->NWushiFang = db.QueryFloat(T, "NWushiFang", zid);
    v->NXixue = db.QueryFloat(T, "NXixue", zid);
    v->NQuan = db.QueryInt(T, "NQuan", zid);
    v->NJian = db.QueryInt(T, "NJian", zid);
    v->NQi = db.QueryInt(T, "NQi", zid);
    v->NDao = db.QueryInt(T, "NDao", zid);

    // The multipliers 3 and 2 go into the unscaled fields, so later rescaling must not apply them
    // again. A cell of 50 in NMPUp gives NMPUpO = 100, which becomes NMPUp = 93 at level 9.
    v->NHPUpO = db.QueryInt(T, "NHPUp", zid) * 3;
    v->NMPUpO = db.QueryInt(T, "NMPUp", zid) * 2;
    v->NGongO = db.QueryInt(T, "NGong", zid);
    v->NFangO = db.QueryInt(T, "NFang", zid);
    v->NQingO = db.QueryInt(T, "NQing", zid);
    v->NGong = Scaled(bi, v->NGongO);
    v->NFang = Scaled(bi, v->NFangO);
    v->NQing = Scaled(bi, v->NQingO);
    v->NHPUp = Scaled(bi, v->NHPUpO);
    v->NMPUp = Scaled(bi, v->NMPUpO);

    v->QShanbi = db.QueryFloat(T, "QShanbi", zid);
    v->QMingzhong = db.QueryFloat(T, "QMingzhong", zid);
    v->QBaoji = db.QueryFloat(T, "QBaoji", zid);
    v->QJiqiO = db.QueryInt(T, "QJiqi", zid);
    // Of this group only QJiqi grows with the level; the three rates above are used as read.
    v->QJiqi = Scaled(bi, v->QJiqiO);

    v->ZZhaojiaO = db.QueryFloat(T, "ZZhaojia", zid);
    v->ZFanji = db.QueryFloat(T, "ZFanji", zid);
    v->ZMianshang = db.QueryFloat(T, "ZMianshang", zid);
    // A rate, so it is multiplied as a float; Scaled would truncate a fraction below 1 to 0.
    v->ZZhaojia = bi * v->ZZhaojiaO;

    v->WeiliOrigin = db.QueryInt(T, "Weili", zid);
    int weili = Scaled(bi, v->WeiliOrigin);
    // Power never falls below 100: an origin of 105 at level 9 scales to less than 100 and is
    // raised to 100. RefreshValues repeats this rule, so change both together.
    v->Weili = weili <= 100 ? 100 : weili;
    // Depends on quality alone, so a level change leaves it as it is: White costs 90, Red 330.
    v->NeedMP = 40 * I(v->Pinzhi) + 90;

    AppendBuffs(db.QueryString(T, "PuBuffList", zid), v->PuBuffList, zid, "PuBuffList");
    AppendBuffs(db.QueryString(T, "TeBuffList", zid), v->TeBuffList, zid, "TeBuffList");
    // Debuffs join the same list as the buffs, after them. From here on only the enumeration
    // value, Mangluan or higher, tells them apart.
    AppendBuffs(db.QueryString(T, "PuDeBuffList", zid), v->PuBuffList, zid, "PuDeBuffList");
    AppendBuffs(db.QueryString(T, "TeDeBuffList", zid), v->TeBuffList, zid, "TeDeBuffList");

    v->TexiaoL.clear();
    int w = FTexiao::GO().JSJinengQuanzhong(I(v->Pinzhi), v->Level);
    int texiao = db.QueryInt(T, "Texiao1", zid);
    // Ids below 69 count as "no effect" and are passed over without a log entry.
    if (texiao >= 69) {
        if (auto tx = FTexiao::GO().SCTexiao(texiao, w))
            v->TexiaoL.push_back(tx);
        else
            engine::Log::Error("database: skill {} names effect {}, which has no row; no effect attached",
                               zid, texiao);
    }
    // Receives the whole record, so it runs after the fields and the effects are filled in.
    v->NeedQishiI = ZFun::GO().JSJinengQishi(*v);
    // Replaces the text read from the Miaoshu column; without an effect that text stays.
    if (v->Type == ZEJNType::Qishi && !v->TexiaoL.empty()) v->Miaoshu = v->TexiaoL.front()->Miaoshu;
    db.SQLiteClose();
    return v;
}

// Makes an independent record at the same level. The scaled values are carried over as they are,
// while the effects are created anew from their ids, so a change to an effect of the copy doesn't
// reach cp.
Sp<DJineng> FJineng::CopyJineng(const DJineng& cp) {
    // every value field; the lists are rebuilt below
    auto v = std::allocate_shared<DJineng>(engine::PoolAllocator<DJineng>(), cp);
    v->QishiHuihe = 0;
    // The copied list still points to the effect objects of cp; it is emptied so that the two
    // records share none.
    v->TexiaoL.clear();
    int w = FTexiao::GO().JSJinengQuanzhong(I(v->Pinzhi), v->Level);
    for (const auto& tx : cp.TexiaoL) {
        if (!tx) continue;
        // An effect that can't be created is logged and dropped, so the copy can hold fewer
        // effects than cp.
        if (auto copy = FTexiao::GO().SCTexiao(tx->Zid, w))
            v->TexiaoL.push_back(copy);
        else
            engine::Log::Error("skill {}: effect {} is not cached; the copy goes without it", cp.Zid,
                               tx->Zid);
    }
    return v;
}

namespace {
/// The level-scaled values of RefreshDJineng, without the effects.
void RefreshValues(DJineng& v) {
    // Starts from the unscaled fields each time, so repeated calls don't compound: 100 becomes 93
    // at level 9 and stays 93 on a second call. The formulas mirror those in SCDJineng and have to
    // stay in step with them.
    float bi = ZFun::GO().GetBiFromLevel(v.Level);
    v.NGong = Scaled(bi, v.NGongO);
    v.NFang = Scaled(bi, v.NFangO);
    v.NHPUp = Scaled(bi, v.NHPUpO);
    v.NMPUp = Scaled(bi, v.NMPUpO);
    v.NQing = Scaled(bi, v.NQingO);
    v.QJiqi = Scaled(bi, v.QJiqiO);
    v.ZZhaojia = bi * v.ZZhaojiaO;
    int weili = Scaled(bi, v.WeiliOrigin);
    v.Weili = weili <= 100 ? 100 : weili;
}
}  // namespace

// Copies cp and moves the copy to another level. The level is stored as given, since the cap at 10
// is applied only in SCDJineng.
Sp<DJineng> FJineng::CopyJineng(const DJineng& cp, int level) {
    auto v = std::allocate_shared<DJineng>(engine::PoolAllocator<DJineng>(), cp);
    v->QishiHuihe = 0;
    v->TexiaoL.clear();
    v->Level = level;
    // a momentum effect takes the weight of the new level (the refresh would redo it so), any
    // other keeps that of the copied level
    FTexiao& fx = FTexiao::GO();
    // For a skill going from level 3 to 7, wCopied is the weight for level 3 and wNow the one for
    // level 7.
    int wCopied = fx.JSJinengQuanzhong(I(cp.Pinzhi), cp.Level);
    int wNow = fx.JSJinengQuanzhong(I(v->Pinzhi), level);
    for (const auto& tx : cp.TexiaoL) {
        if (!tx) continue;
        const Sp<DTexiao>* row = LinS::DD().PreTexiaoDic.Find(tx->Zid);
        // The type is taken from the preloaded template, which may be absent or null. In that case
        // the effect is treated as an ordinary one.
        bool qishi = row && *row && (*row)->Type == ZETexiaoType::Qishi;
        if (auto copy = fx.SCTexiao(tx->Zid, qishi ? wNow : wCopied))
            v->TexiaoL.push_back(copy);
        else
            engine::Log::Error("skill {}: effect {} is not cached; the copy goes without it", cp.Zid,
                               tx->Zid);
    }
    // Needs the new v->Level, because the values copied from cp are still scaled for the old one.
    RefreshValues(*v);
    if (v->Type == ZEJNType::Qishi && !v->TexiaoL.empty() && v->TexiaoL.front())
        v->Miaoshu = v->TexiaoL.front()->Miaoshu;
    return v;
}

// Call it after changing v.Level or v.Quality-dependent inputs; it updates the record in place and
// returns the same reference. Effects other than Qishi keep the weight they were made with, which
// is why the copy above treats the two kinds differently.
DJineng& FJineng::RefreshDJineng(DJineng& v) {
    RefreshValues(v);
    int w = FTexiao::GO().JSJinengQuanzhong(I(v.Pinzhi), v.Level);
    for (auto& tx : v.TexiaoL)
        if (tx && tx->Type == ZETexiaoType::Qishi) FTexiao::GO().ReTexiao(*tx, w);
    // Has to follow the loop, because the description of an effect contains its effective value,
    // which depends on the weight.
    if (v.Type == ZEJNType::Qishi && !v.TexiaoL.empty() && v.TexiaoL.front())
        v.Miaoshu = v.TexiaoL.front()->Miaoshu;
    return v;
}
