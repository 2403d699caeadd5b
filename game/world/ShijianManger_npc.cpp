// Encounter talk: rewrites a shared encounter event (ids 10 to 28) for the person spoken to and
// the player's standing with that person.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "world/Services.h"
#include "world/ShijianManger.h"

namespace {
// Rewrites a cached encounter event in place so that its lines, rewards and penalties suit the
// chosen partner. SetNpcPutong restores the event from its table record, gathers event, partner,
// player and friendship in a Talk, and passes it to the function that TalkTable holds for the id.
// That function fills in the dialogue and the Zheng and Fu fields, and may set csIsFu by a roll or
// a condition. Rewards are only written down here, not paid. The restore has to come first,
// because the same event object serves one partner after another.
Sp<Shijian::Duihua> L(int who, const std::string& text) { return MakeTupleTwo(who, text); }
Sp<Shijian::RenGai> PGai(ZERenSX sx, int n) { return MakeTupleThree(0, sx, n); }
Sp<Shijian::MenpaiGai> MGai(ZEMenpaiSX sx, int n) { return MakeTupleThree(I(ZEMenpai::Player), sx, n); }
// Must be asked before ZhaoshiDic.First(), which needs an entry to return.
bool HasMain(const DRen& r) { return !r.ZhaoshiDic.Empty(); }
// Both ends count, so a test of d <= 29 holds in 30 cases of 100.
int Roll() { return engine::Random::Closed(0, 99); }

/// What one encounter's talk works on: the cached event, the partner and the player, and the
/// player's standing with the partner.
struct Talk {
    // The references are borrowed from SetNpcPutong, so a Talk must not outlive that call.
    Shijian& sj;
    const Sp<DRen>& npcp;
    DRen& npc;  ///< the partner
    DRen& p;    ///< the player
    ISceneMangerFun* smf;
    // Kept apart from yh because a stranger and an acquaintance at 0 are treated differently, as
    // in Chat.
    bool hasYh;      ///< the player has a friendship entry with the partner
    int yh;          ///< that friendship (0 without an entry)
    std::string dc;  ///< how the player addresses the partner

    /// A friendship threshold; a missing entry fails every one.
    bool AtLeast(int v) const { return hasYh && yh >= v; }
    void Qishi(ZEZhaoshi zs, int n) {
        sj.QishiType = zs;
        sj.QishiZhi = n;
    }
    /// One sect change for the player's sect by a roll d: wood to 32, then food (to 65 and
    /// iron above, when `ironAbove65`).
    void SectGoods(int d, int n, bool ironAbove65) {
        // The list is replaced, not extended. The roll is the caller's own, so its earlier
        // conditions limit the goods: Persuade comes here only with d up to 39, which gives wood
        // for 0 to 32 and food for 33 to 39.
        if (ironAbove65) {
            ZEMenpaiSX sx = d <= 32 ? ZEMenpaiSX::Mucai : d <= 65 ? ZEMenpaiSX::Shiwu : ZEMenpaiSX::Tiekuang;
            sj.ZhengMenpaiGaiList = {MGai(sx, n)};
        } else {
            sj.ZhengMenpaiGaiList = {MGai(d <= 32 ? ZEMenpaiSX::Mucai : ZEMenpaiSX::Shiwu, n)};
        }
    }
    void Tishi(const std::string& t, ZETishiType k) const {
        if (smf) smf->Tishi(t, k);
    }
};

// The tests run from the lowest friendship upward and the first match wins, so their order sets
// the bands: below -200, -200 to -101, -100 to -1, 0 to 99, 100 to 199, and 200 up. A missing
// entry is tested before all of them, since its yh of 0 would otherwise fall into the 0 to 99
// band.
void Chat(Talk& t) {
    t.sj.IsDelRenOB = false;
    const std::string& pn = t.p.Name;
    std::string a, b;
    if (!t.hasYh) {
        a = "在下" + t.npc.Name + "，早就听闻" + pn + "大名，久仰久仰。";
        b = t.dc + "客气了。";
    } else if (t.yh < -200) {
        a = "<0>，你这狗贼，在下与你势不两立。";
        b = "哼，江湖终有再见时，下次别让我看到你！";
    } else if (t.yh <= -101) {
        a = "见到你这无耻之徒，真是扫兴!";
        b = "......";
    } else if (t.yh <= -1) {
        a = "阁下有何要紧事？";
        b = t.dc + "，江湖偶遇，打个招呼。";
    } else if (t.yh <= 99) {
        a = pn + "，在下有礼。";
        b = t.dc + "，江湖偶遇，打个招呼。";
    } else if (t.yh <= 199) {
        a = "哈哈哈，在此处遇到" + pn + "，真是幸事。";
        b = "改日和" + t.dc + "把酒言欢。";
    } else {
        a = pn + "，有何事需要帮忙，只管说！";
        b = "江湖偶遇，打个招呼，一起把酒言欢，可好？";
    }
    t.sj.DuihuaSList = {L(1, a), L(0, b)};
}

void AskInstruction(Talk& t) {
    t.sj.IsDelRenOB = false;
    // The check against None keeps two persons without a sect from counting as fellow members.
    bool sameSect = t.npc.Menpai != ZEMenpai::None && t.npc.Menpai == t.p.Menpai;
    if (sameSect && t.p.Menpai == ZEMenpai::Player) {
        t.sj.DuihuaSList = {L(0, "我既然为一派掌门，如何向弟子请教？")};
        return;
    }
    // Fellow members need 50, others 150; the same number is shown in the refusal.
    int need = sameSect ? 50 : 150;
    std::string reply = t.AtLeast(need) ? "以你我二人的关系，说什么赐教，你仔细看我演练一次。"
                                        : "我们好像没达到那个关系吧。（" + std::to_string(need) + "）";
    t.sj.DuihuaSList = {L(0, "在下近日练武颇为不顺，特来向阁下请教武学，望不吝赐教。"), L(1, reply)};
}

// The first matching branch decides, so a full party refuses even a friend at 200. Disciples of
// the player's own sect come before the outsider and friendship tests and need neither.
void Invite(Talk& t) {
    DRen& npc = t.npc;
    t.sj.IsDelRenOB = false;
    const std::string ask = "近日里深感不安，可否愿意和我一起闯荡江湖？";
    bool outsider = false;
    // An id that RenDic does not know is skipped and does not count as an outsider.
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* m = CunD::RenDic.Find(id); m && (*m)->Menpai != ZEMenpai::Player) outsider = true;
    auto& lines = t.sj.DuihuaSList;
    if (CunD::PDuiyouZidList.size() >= 4)
        lines = {L(0, "队伍已满，无法再邀请同伴了。")};
    else if (npc.IsZhangmen || ((npc.Pinzhi == ZEPinzhi::Orange || npc.Pinzhi == ZEPinzhi::Red) &&
                                npc.Menpai != ZEMenpai::Player))
        lines = {L(0, "（你欲找对方一起闯荡江湖，可对方似乎身负要职，只得作罢。）")};
    else if (t.p.Menpai == ZEMenpai::Player && npc.Menpai == ZEMenpai::Player)
        lines = {L(0, "今日随掌门一起到江湖历练一番吧。"), L(1, "遵命，掌门。")};
    else if (outsider)
        lines = {L(0, ask), L(1, "你已经有了高手相伴，何须在下？"), L(0, "（只能有一位非自建门派队友）")};
    else if (t.AtLeast(200))
        lines = {L(0, ask), L(1, "没有问题，能帮上" + t.p.Name + "也是我的荣幸。")};
    else
        lines = {L(0, ask), L(1, "我们好像没达到那个关系吧。（200）")};
}

void Sparring(Talk& t) {
    Shijian& sj = t.sj;
    sj.DuihuaSList = {L(0, "武学最为重要的就是演武切磋。这位" + t.dc + "可愿意与我切磋？"),
                      L(1, "正有此意，点到为止。")};
    sj.IsDantiao = true;
    sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
    // The fight list holds the same shared person, not a copy.
    sj.DZhandouRenList = {t.npcp};
    sj.ZhengRenGaiList = {PGai(ZERenSX::Exp, 1)};
    // Reported when the talk is set up, not when the fight ends.
    if (t.smf && t.smf->Xuanfu) t.smf->Xuanfu->JieshouWanchengNewbie(NewbieStep::Sparring);
    // Below 200, or without an entry, sparring adds 1 friendship whether won or lost. From 200 on
    // the table's values stay.
    if (!t.AtLeast(200)) {
        sj.ZhengYouhaoDuRenI = sj.FuYouhaoDuRenI = 1;
        sj.ZhengYouhaoDu = sj.FuYouhaoDu = 1;
    }
    sj.IsDelRenOB = false;
}

// Prepares a fight to the death: morals and friendship fall on a win, and a loss ends the player's
// life.
void Attack(Talk& t) {
    Shijian& sj = t.sj;
    ZFun& z = ZFun::GO();
    sj.DZhandouRenList = {t.npcp};
    sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -5)};
    // one manual of the partner's: Orange at 0..9, Yellow or Purple to 29, else a low one;
    // Red skills are never taken
    int m = Roll();
    // Sorted by rank so that the roll can choose a group first and a skill second. Empty skill
    // slots are passed over.
    std::vector<int> orange, mid, low;
    for (const auto& j : t.npc.AllJinengList) {
        if (!j) continue;
        if (j->Pinzhi == ZEPinzhi::Orange)
            orange.push_back(j->Zid);
        else if (j->Pinzhi == ZEPinzhi::Yellow || j->Pinzhi == ZEPinzhi::Purple)
            mid.push_back(j->Zid);
        else if (j->Pinzhi <= ZEPinzhi::Cyan)
            low.push_back(j->Zid);
    }
    // An empty group hands the roll down: a 5 without Orange skills takes from mid, and without
    // those from low. A roll of 50 takes from low even if the partner knows Orange skills.
    const std::vector<int>* from = m <= 9 && !orange.empty() ? &orange
                                   : m <= 29 && !mid.empty() ? &mid
                                                             : &low;
    // Cleared first, so a table manual does not remain when the chosen group is empty.
    sj.ZhengMijiList.clear();
    if (const int* pick = engine::Random::Pick(*from))
        if (auto mj = z.SCMiji(*pick)) sj.ZhengMijiList.push_back(mj);
    sj.ZhengYouhaoDuRenI = 1;
    sj.ZhengYouhaoDu = -9;
    t.Qishi(ZEZhaoshi::Sha, 3);
    // This flag sits in LinS, not in the event, so the restore in SetNpcPutong does not reset it.
    LinS::DD().IsFightHard = true;
    // JieguoFu checks this field and starts the death event instead of an ordinary failure.
    sj.FuIsDie = true;
    // The bonus is for a partner of similar power: with q at 1000, a pw of 900 earns it and 700
    // does not.
    float pw = static_cast<float>(z.JSRenZhanli(t.npc)), q = static_cast<float>(z.JSRenZhanli(t.p));
    if (0.8f * q < pw && pw < 1.25f * q) sj.ZhengJinyuan = 2;
}

void Rob(Talk& t) {
    Shijian& sj = t.sj;
    sj.DZhandouRenList = {t.npcp};
    sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -2)};
    // The same roll picks the money and the goods: 0 to 29 gives Jinyuan and wood, 30 to 32 silver
    // and wood, 33 to 65 silver and food, 66 and up silver and iron.
    int d = Roll();
    if (d <= 29)
        sj.ZhengJinyuan = 2;
    else
        sj.ZhengYinliang = 3;
    t.SectGoods(d, 1, true);
    sj.ZhengYouhaoDuRenI = 1;
    sj.ZhengYouhaoDu = -5;
    sj.FuRenGaiList = {PGai(ZERenSX::Daode, -3), PGai(ZERenSX::Shengwang, -5)};
    // Friendship falls by 5 in both outcomes, so a failed robbery is resented as much as a
    // successful one.
    sj.FuYouhaoDuRenI = 1;
    sj.FuYouhaoDu = -5;
}

void AskMoney(Talk& t) {
    Shijian& sj = t.sj;
    // The friendship is tested before the roll, so a refusal never brings money.
    if (t.AtLeast(200)) {
        sj.DuihuaSList = {L(0, "<dc>，最近手头颇紧，可否支援一二？"),
                          L(1, "没有问题，能帮上" + t.p.Name + "也是我的荣幸。")};
        if (Roll() < 30)
            sj.ZhengJinyuan = 1;
        else
            sj.ZhengYinliang = 2;
        t.Qishi(ZEZhaoshi::Kuai, 2);
    } else {
        sj.DuihuaSList = {L(0, "<dc>，最近手头颇紧，可否支援一二？"),
                          L(1, "我们好像没达到那个关系吧。（200）")};
        // csIsFu stays true on a refusal, so the loss of prestige is written to the Zheng list.
        sj.ZhengRenGaiList = {PGai(ZERenSX::Shengwang, -1)};
    }
}

void PractiseTogether(Talk& t) {
    Shijian& sj = t.sj;
    if (t.AtLeast(200)) {
        sj.DuihuaSList = {L(0, "<1>，武学之道在于感悟。"), L(1, "是也，你我二人同修领悟一阵可好？"),
                          L(0, "求之不得。")};
        sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, 3)};
        sj.ZhengYouhaoDuRenI = 1;
        sj.ZhengYouhaoDu = 1;
    } else {
        sj.DuihuaSList = {L(0, "<1>，武学之道在于感悟。"), L(1, "我们好像没达到那个关系吧。（200）")};
        // Removes the gain that the table record may hold, so a refused request brings no practice
        // points.
        sj.ZhengRenGaiList.clear();
    }
}

// No roll and no threshold: the lines come from the table, and the friendship rises by 2 even with
// an enemy.
void Toast(Talk& t) {
    t.Qishi(ZEZhaoshi::Man, 1);
    t.sj.ZhengYouhaoDuRenI = 1;
    t.sj.ZhengYouhaoDu = 2;
}

void DiscussMartial(Talk& t) {
    t.Qishi(ZEZhaoshi::Man, 1);
    // only between persons of about the same power
    int q = ZFun::GO().JSRenZhanli(t.p), pw = ZFun::GO().JSRenZhanli(t.npc);
    // Integer arithmetic that multiplies before it divides. For pw 100 the bounds are 133 and 75,
    // both included, so q may be 75 to 133.
    t.sj.csIsFu = !(q > 4 * pw / 3 || q < 3 * pw / 4);
    t.sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, 1)};
}

// The partner's first style decides: Sha and Xian refuse, Zheng gives, and the rest, like those
// without a style, give on a roll up to 30. As that roll also picks the goods, they can give only
// wood, while a Zheng partner may also give food or iron.
void CollectAlms(Talk& t) {
    int d = Roll();
    if (!HasMain(t.npc)) {
        t.sj.csIsFu = d <= 30;
    } else {
        ZEZhaoshi first = t.npc.ZhaoshiDic.First().first;
        t.sj.csIsFu = first == ZEZhaoshi::Sha || first == ZEZhaoshi::Xian ? false
                      : first == ZEZhaoshi::Zheng                         ? true
                                                                          : d <= 30;
    }
    if (t.sj.csIsFu) t.SectGoods(d, 1, true);
}

// Compares Qing: against a partner with 40, a player with 81 always succeeds, one with 40 to 80
// succeeds on a roll below 30, and one with 39 never does.
void Pickpocket(Talk& t) {
    Shijian& sj = t.sj;
    int d = Roll();
    int q = t.p.Qing, pq = t.npc.Qing;
    bool success;
    if (q > 2 * pq) {
        sj.csIsFu = true;
        success = true;
    } else {
        sj.csIsFu = q >= pq && d < 30;
        // Holds the same value as csIsFu, so the list filled below fits the announced outcome.
        success = !(d >= 30 || q < pq);
    }
    if (success) {
        sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -1)};
        // In the uncertain case only rolls 0 to 29 arrive here: 20 of them give Jinyuan, 10 give
        // silver. A sure success gives silver for the 80 rolls from 20 up.
        if (d <= 19)
            sj.ZhengJinyuan = 2;
        else
            sj.ZhengYinliang = 2;
    } else {
        sj.FuRenGaiList = {PGai(ZERenSX::Daode, -1), PGai(ZERenSX::Shengwang, -3)};
    }
}

void Goad(Talk& t) { t.Qishi(ZEZhaoshi::Xian, 2); }

void Persuade(Talk& t) {
    Shijian& sj = t.sj;
    int d = Roll();
    // Succeeds in 40 cases of 100, whatever the friendship.
    if (d <= 39) {
        sj.csIsFu = true;
        t.SectGoods(d, 2, false);
        t.Qishi(ZEZhaoshi::Qi, 2);
        // Only the index is set; the amount remains the one from the table.
        sj.ZhengYouhaoDuRenI = 0;
    } else {
        sj.csIsFu = false;
        sj.FuYouhaoDuRenI = 1;
        sj.FuYouhaoDu = -2;
        sj.FuRenGaiList = {PGai(ZERenSX::Shengwang, -2)};
    }
}

// Partners whose first style is Sha, Xian or Gang yield in 30 cases of 100, the others and those
// without a style in 50.
void UrgeGoodness(Talk& t) {
    int d = Roll();
    bool hard = false;
    if (HasMain(t.npc)) {
        ZEZhaoshi first = t.npc.ZhaoshiDic.First().first;
        hard = first == ZEZhaoshi::Sha || first == ZEZhaoshi::Xian || first == ZEZhaoshi::Gang;
    }
    t.sj.csIsFu = hard ? d <= 29 : d <= 49;
    // Set whatever the roll gave.
    t.Qishi(ZEZhaoshi::Rou, 2);
}

void InstructDisciple(Talk& t) {
    if (t.p.Menpai == ZEMenpai::Player && t.npc.Menpai == ZEMenpai::Player) {
        // Demands far more than the 2 points that the lesson costs, and is read when the talk is
        // set up. The sect is tested first, so a player outside it never sees the notice about
        // points.
        if (CunD::PiXiuliandian >= 200) {
            t.sj.csIsFu = true;
            t.sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, -2)};
        } else {
            t.Tishi("你自己的修炼点都不足，如何指点别人？（200）", ZETishiType::Tishi);
            t.sj.csIsFu = false;
        }
    } else {
        t.Tishi("只有掌门才有资格指点弟子。", ZETishiType::Tishi);
        t.sj.csIsFu = false;
    }
}

void AskSecretSkill(Talk& t) {
    Shijian& sj = t.sj;
    // Stays null when Michuan is not positive or its id is unknown. The entry itself may be empty
    // too, hence the double test below.
    const Sp<DJineng>* mc = t.npc.Michuan > 0 ? LinS::DD().PreJinengDic.Find(t.npc.Michuan) : nullptr;
    // Tested before the skill, so before chapter 3 the answer does not reveal whether the partner
    // has one. This branch alone keeps the table's IsDelRenOB.
    if (ZFun::GO().GetZhangI() < 3) {
        t.Tishi("秘传玩法 第三章 开启", ZETishiType::Cuowu);
        sj.DuihuaSList = {L(1, "现在似乎还不是时候。")};
    } else if (mc && *mc) {
        std::string n = (*mc)->Name;
        // Friendship of 270 changes only the partner's reply; the skill itself is not handed over
        // here.
        sj.DuihuaSList = {L(0, "闻得阁下" + n + "出神入化，今日前来讨教，望能赐教！"),
                          t.AtLeast(270)
                              ? L(1, "你我义气相投，这便是" + n + "的要诀所在，就送你吧。")
                              : L(1, "我们似乎关系非深，如何想来学我这" + n + "，还是作罢。（270）")};
        sj.IsDelRenOB = false;
    } else {
        sj.DuihuaSList = {L(1, "我可没有什么秘传武学值得你来讨教的。")};
        sj.IsDelRenOB = false;
    }
}

/// The talk of each encounter, by event id; 打听 and 问路 keep the table's record as it is.
const std::unordered_map<int, void (*)(Talk&)>& TalkTable() {
    namespace S = ShijianId;
    // Built once, on the first call. A new encounter needs its function entered here, or its table
    // record is used as it stands.
    static const std::unordered_map<int, void (*)(Talk&)> table = {
        {S::Chat, Chat},
        {S::AskInstruction, AskInstruction},
        {S::Invite, Invite},
        {S::Sparring, Sparring},
        {S::Attack, Attack},
        {S::Rob, Rob},
        {S::AskMoney, AskMoney},
        {S::PractiseTogether, PractiseTogether},
        {S::Toast, Toast},
        {S::DiscussMartial, DiscussMartial},
        {S::CollectAlms, CollectAlms},
        {S::Pickpocket, Pickpocket},
        {S::Goad, Goad},
        {S::Persuade, Persuade},
        {S::UrgeGoodness, UrgeGoodness},
        {S::InstructDisciple, InstructDisciple},
        {S::AskSecretSkill, AskSecretSkill},
    };
    return table;
}
}  // namespace

// Returns without touching the event if it is not cached, the partner is null or there is no
// player.
void ShijianManger::SetNpcPutong(const Sp<DRen>& npcp, int shijianZid, const Sp<DRen>& npc2) {
    const Sp<Shijian>* cached = LinS::DD().PreShijianDic.Find(shijianZid);
    if (!cached || !*cached || !npcp) return;
    Shijian& sj = **cached;
    const Sp<DRen>* pp = CunD::Player();
    if (!pp) return;

    // The order matters: the talks use 0 for the player and 1 for the partner as speaker. A second
    // person, if given, comes third.
    sj.SRenList = {RenId::Player, npcp->Zid};
    if (npc2) sj.SRenList.push_back(npc2->Zid);
    // every set-up starts from the table's values of the fields the talks write
    if (sj.Biao) {
        // Without this, results of an earlier roll would add up: a Pickpocket that set
        // ZhengJinyuan to 2 would still hold it when the next one sets ZhengYinliang. An event
        // without a table record skips the restore.
        const Shijian& b = *sj.Biao;
        sj.DuihuaSList = b.DuihuaSList;
        sj.IsDelRenOB = b.IsDelRenOB;
        sj.IsDantiao = b.IsDantiao;
        sj.ZDChufaType = b.ZDChufaType;
        sj.FuIsDie = b.FuIsDie;
        sj.QishiType = b.QishiType;
        sj.QishiZhi = b.QishiZhi;
        sj.ZhengYinliang = b.ZhengYinliang;
        sj.ZhengJinyuan = b.ZhengJinyuan;
        sj.ZhengMijiList = b.ZhengMijiList;
        sj.ZhengRenGaiList = b.ZhengRenGaiList;
        sj.FuRenGaiList = b.FuRenGaiList;
        sj.ZhengYouhaoDuRenI = b.ZhengYouhaoDuRenI;
        sj.ZhengYouhaoDu = b.ZhengYouhaoDu;
        sj.FuYouhaoDuRenI = b.FuYouhaoDuRenI;
        sj.FuYouhaoDu = b.FuYouhaoDu;
        sj.ZhengMenpaiGaiList = b.ZhengMenpaiGaiList;
    }
    // Success is the default; talks with a roll or a condition overwrite it, so this must precede
    // the dispatch.
    sj.csIsFu = true;

    // The pointer keeps a missing entry apart from a friendship of 0.
    const int* yhp = CunD::PYouhaoDic.Find(npcp->Zid);
    Talk t{sj, npcp, *npcp, **pp, SMF, yhp != nullptr, yhp ? *yhp : 0, ZFun::GO().DuiCheng(*npcp)};
    if (auto it = TalkTable().find(shijianZid); it != TalkTable().end()) it->second(t);
}
