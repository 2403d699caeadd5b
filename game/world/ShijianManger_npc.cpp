// Encounter talk: rewrites a shared encounter event (ids 10 to 28) for the person spoken to and
// the player's standing with that person.
#include <algorithm>

#include "world/Services.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "world/ShijianManger.h"

namespace {
Sp<Shijian::Duihua> L(int who, const std::string& text) { return MakeTupleTwo(who, text); }
Sp<Shijian::RenGai> PGai(ZERenSX sx, int n) { return MakeTupleThree(0, sx, n); }
Sp<Shijian::MenpaiGai> MGai(ZEMenpaiSX sx, int n) { return MakeTupleThree(I(ZEMenpai::Player), sx, n); }
bool HasMain(const DRen& r) { return !r.ZhaoshiDic.Empty(); }
}  // namespace

void ShijianManger::SetNpcPutong(const Sp<DRen>& npcp, int shijianZid, const Sp<DRen>& npc2) {
    const Sp<Shijian>* cached = LinS::DD().PreShijianDic.Find(shijianZid);
    if (!cached || !*cached || !npcp) return;
    Shijian& sj = **cached;
    DRen& npc = *npcp;
    ZFun& z = ZFun::GO();
    const Sp<DRen>* pp = CunD::RenDic.Find(0);
    if (!pp) return;
    DRen& p = **pp;

    sj.SRenList = {0, npc.Zid};
    if (npc2) sj.SRenList.push_back(npc2->Zid);
    // every set-up starts from the table's values of the fields the cases write
    if (sj.Biao) {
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
    sj.csIsFu = true;

    const int* yhp = CunD::PYouhaoDic.Find(npc.Zid);
    bool hasYh = yhp != nullptr;
    int yh = hasYh ? *yhp : 0;
    auto atLeast = [&](int v) { return hasYh && yh >= v; };
    std::string dc = z.DuiCheng(npc);
    auto qishi = [&](ZEZhaoshi zs, int n) {
        sj.QishiType = zs;
        sj.QishiZhi = n;
    };
    auto sectWood = [&](int d, int n, bool foodAfter65) {
        if (foodAfter65) {
            ZEMenpaiSX sx = d <= 32 ? ZEMenpaiSX::Mucai : d <= 65 ? ZEMenpaiSX::Shiwu : ZEMenpaiSX::Tiekuang;
            sj.ZhengMenpaiGaiList = {MGai(sx, n)};
        } else {
            sj.ZhengMenpaiGaiList = {MGai(d <= 32 ? ZEMenpaiSX::Mucai : ZEMenpaiSX::Shiwu, n)};
        }
    };
    auto tishi = [&](const std::string& t, ZETishiType k) {
        if (SMF) SMF->Tishi(t, k);
    };

    switch (shijianZid) {
        case 10: {
            sj.IsDelRenOB = false;
            std::string a, b;
            if (!hasYh) {
                a = "在下" + npc.Name + "，早就听闻" + p.Name + "大名，久仰久仰。";
                b = dc + "客气了。";
            } else if (yh < -200) {
                a = "<0>，你这狗贼，在下与你势不两立。";
                b = "哼，江湖终有再见时，下次别让我看到你！";
            } else if (yh <= -101) {
                a = "见到你这无耻之徒，真是扫兴!";
                b = "......";
            } else if (yh <= -1) {
                a = "阁下有何要紧事？";
                b = dc + "，江湖偶遇，打个招呼。";
            } else if (yh <= 99) {
                a = p.Name + "，在下有礼。";
                b = dc + "，江湖偶遇，打个招呼。";
            } else if (yh <= 199) {
                a = "哈哈哈，在此处遇到" + p.Name + "，真是幸事。";
                b = "改日和" + dc + "把酒言欢。";
            } else {
                a = p.Name + "，有何事需要帮忙，只管说！";
                b = "江湖偶遇，打个招呼，一起把酒言欢，可好？";
            }
            sj.DuihuaSList = {L(1, a), L(0, b)};
            break;
        }
        case 12: {
            sj.IsDelRenOB = false;
            bool sameSect = npc.Menpai != ZEMenpai::None && npc.Menpai == p.Menpai;
            if (sameSect && p.Menpai == ZEMenpai::Player) {
                sj.DuihuaSList = {L(0, "我既然为一派掌门，如何向弟子请教？")};
            } else {
                int need = sameSect ? 50 : 150;
                std::string reply = atLeast(need)
                                        ? "以你我二人的关系，说什么赐教，你仔细看我演练一次。"
                                        : "我们好像没达到那个关系吧。（" + std::to_string(need) + "）";
                sj.DuihuaSList = {L(0, "在下近日练武颇为不顺，特来向阁下请教武学，望不吝赐教。"),
                                  L(1, reply)};
            }
            break;
        }
        case 13: {
            sj.IsDelRenOB = false;
            const std::string ask = "近日里深感不安，可否愿意和我一起闯荡江湖？";
            bool outsider = false;
            for (int id : CunD::PDuiyouZidList)
                if (const Sp<DRen>* m = CunD::RenDic.Find(id); m && (*m)->Menpai != ZEMenpai::Player)
                    outsider = true;
            if (CunD::PDuiyouZidList.size() >= 4)
                sj.DuihuaSList = {L(0, "队伍已满，无法再邀请同伴了。")};
            else if (npc.IsZhangmen || ((npc.Pinzhi == ZEPinzhi::Orange || npc.Pinzhi == ZEPinzhi::Red) &&
                                        npc.Menpai != ZEMenpai::Player))
                sj.DuihuaSList = {L(0, "（你欲找对方一起闯荡江湖，可对方似乎身负要职，只得作罢。）")};
            else if (p.Menpai == ZEMenpai::Player && npc.Menpai == ZEMenpai::Player)
                sj.DuihuaSList = {L(0, "今日随掌门一起到江湖历练一番吧。"), L(1, "遵命，掌门。")};
            else if (outsider)
                sj.DuihuaSList = {L(0, ask), L(1, "你已经有了高手相伴，何须在下？"),
                                  L(0, "（只能有一位非自建门派队友）")};
            else if (atLeast(200))
                sj.DuihuaSList = {L(0, ask), L(1, "没有问题，能帮上" + p.Name + "也是我的荣幸。")};
            else
                sj.DuihuaSList = {L(0, ask), L(1, "我们好像没达到那个关系吧。（200）")};
            break;
        }
        case 14:
            sj.DuihuaSList = {L(0, "武学最为重要的就是演武切磋。这位" + dc + "可愿意与我切磋？"),
                              L(1, "正有此意，点到为止。")};
            sj.IsDantiao = true;
            sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
            sj.DZhandouRenList = {npcp};
            sj.ZhengRenGaiList = {PGai(ZERenSX::Exp, 1)};
            if (SMF && SMF->Xuanfu) SMF->Xuanfu->JieshouWanchengNewbie(4);
            if (!atLeast(200)) {
                sj.ZhengYouhaoDuRenI = sj.FuYouhaoDuRenI = 1;
                sj.ZhengYouhaoDu = sj.FuYouhaoDu = 1;
            }
            sj.IsDelRenOB = false;
            break;
        case 15: {
            sj.DZhandouRenList = {npcp};
            sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -5)};
            int m = engine::Random::Closed(0, 99);
            std::vector<int> orange, mid, low;
            for (const auto& j : npc.AllJinengList) {
                if (!j) continue;
                if (j->Pinzhi == ZEPinzhi::Orange)
                    orange.push_back(j->Zid);
                else if (j->Pinzhi == ZEPinzhi::Yellow || j->Pinzhi == ZEPinzhi::Purple)
                    mid.push_back(j->Zid);
                else if (j->Pinzhi <= ZEPinzhi::Cyan)
                    low.push_back(j->Zid);
            }
            const std::vector<int>* from = m <= 9 && !orange.empty() ? &orange
                                           : m <= 29 && !mid.empty() ? &mid
                                                                     : &low;
            sj.ZhengMijiList.clear();
            if (const int* pick = engine::Random::Pick(*from))
                if (auto mj = z.SCMiji(*pick)) sj.ZhengMijiList.push_back(mj);
            sj.ZhengYouhaoDuRenI = 1;
            sj.ZhengYouhaoDu = -9;
            qishi(ZEZhaoshi::Sha, 3);
            LinS::DD().IsFightHard = true;
            sj.FuIsDie = true;
            float pw = static_cast<float>(z.JSRenZhanli(npc)), q = static_cast<float>(z.JSRenZhanli(p));
            if (0.8f * q < pw && pw < 1.25f * q) sj.ZhengJinyuan = 2;
            break;
        }
        case 16: {
            sj.DZhandouRenList = {npcp};
            sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -2)};
            int d = engine::Random::Closed(0, 99);
            if (d <= 29)
                sj.ZhengJinyuan = 2;
            else
                sj.ZhengYinliang = 3;
            sectWood(d, 1, true);
            sj.ZhengYouhaoDuRenI = 1;
            sj.ZhengYouhaoDu = -5;
            sj.FuRenGaiList = {PGai(ZERenSX::Daode, -3), PGai(ZERenSX::Shengwang, -5)};
            sj.FuYouhaoDuRenI = 1;
            sj.FuYouhaoDu = -5;
            break;
        }
        case 17:
            if (atLeast(200)) {
                sj.DuihuaSList = {L(0, "<dc>，最近手头颇紧，可否支援一二？"),
                                  L(1, "没有问题，能帮上" + p.Name + "也是我的荣幸。")};
                if (engine::Random::Closed(0, 99) < 30)
                    sj.ZhengJinyuan = 1;
                else
                    sj.ZhengYinliang = 2;
                qishi(ZEZhaoshi::Kuai, 2);
            } else {
                sj.DuihuaSList = {L(0, "<dc>，最近手头颇紧，可否支援一二？"),
                                  L(1, "我们好像没达到那个关系吧。（200）")};
                sj.ZhengRenGaiList = {PGai(ZERenSX::Shengwang, -1)};
            }
            break;
        case 18:
            if (atLeast(200)) {
                sj.DuihuaSList = {L(0, "<1>，武学之道在于感悟。"), L(1, "是也，你我二人同修领悟一阵可好？"),
                                  L(0, "求之不得。")};
                sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, 3)};
                sj.ZhengYouhaoDuRenI = 1;
                sj.ZhengYouhaoDu = 1;
            } else {
                sj.DuihuaSList = {L(0, "<1>，武学之道在于感悟。"), L(1, "我们好像没达到那个关系吧。（200）")};
                sj.ZhengRenGaiList.clear();
            }
            break;
        case 19:
            qishi(ZEZhaoshi::Man, 1);
            sj.ZhengYouhaoDuRenI = 1;
            sj.ZhengYouhaoDu = 2;
            break;
        case 20: {
            qishi(ZEZhaoshi::Man, 1);
            int q = z.JSRenZhanli(p), pw = z.JSRenZhanli(npc);
            sj.csIsFu = !(q > 4 * pw / 3 || q < 3 * pw / 4);
            sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, 1)};
            break;
        }
        case 21: {
            int d = engine::Random::Closed(0, 99);
            if (!HasMain(npc)) {
                sj.csIsFu = d <= 30;
            } else {
                ZEZhaoshi first = npc.ZhaoshiDic.First().first;
                sj.csIsFu = first == ZEZhaoshi::Sha || first == ZEZhaoshi::Xian ? false
                            : first == ZEZhaoshi::Zheng                         ? true
                                                                                : d <= 30;
            }
            if (sj.csIsFu) sectWood(d, 1, true);
            break;
        }
        case 22: {
            int d = engine::Random::Closed(0, 99);
            int q = p.Qing, pq = npc.Qing;
            bool success;
            if (q > 2 * pq) {
                sj.csIsFu = true;
                success = true;
            } else {
                sj.csIsFu = q >= pq && d < 30;
                success = !(d >= 30 || q < pq);
            }
            if (success) {
                sj.ZhengRenGaiList = {PGai(ZERenSX::Daode, -1)};
                if (d <= 19)
                    sj.ZhengJinyuan = 2;
                else
                    sj.ZhengYinliang = 2;
            } else {
                sj.FuRenGaiList = {PGai(ZERenSX::Daode, -1), PGai(ZERenSX::Shengwang, -3)};
            }
            break;
        }
        case 23:
            qishi(ZEZhaoshi::Xian, 2);
            break;
        case 24: {
            int d = engine::Random::Closed(0, 99);
            if (d <= 39) {
                sj.csIsFu = true;
                sectWood(d, 2, false);
                qishi(ZEZhaoshi::Qi, 2);
                sj.ZhengYouhaoDuRenI = 0;
            } else {
                sj.csIsFu = false;
                sj.FuYouhaoDuRenI = 1;
                sj.FuYouhaoDu = -2;
                sj.FuRenGaiList = {PGai(ZERenSX::Shengwang, -2)};
            }
            break;
        }
        case 26: {
            int d = engine::Random::Closed(0, 99);
            bool hard = false;
            if (HasMain(npc)) {
                ZEZhaoshi first = npc.ZhaoshiDic.First().first;
                hard = first == ZEZhaoshi::Sha || first == ZEZhaoshi::Xian || first == ZEZhaoshi::Gang;
            }
            sj.csIsFu = hard ? d <= 29 : d <= 49;
            qishi(ZEZhaoshi::Rou, 2);
            break;
        }
        case 27:
            if (p.Menpai == ZEMenpai::Player && npc.Menpai == ZEMenpai::Player) {
                if (CunD::PiXiuliandian >= 200) {
                    sj.csIsFu = true;
                    sj.ZhengRenGaiList = {PGai(ZERenSX::Xiuliandian, -2)};
                } else {
                    tishi("你自己的修炼点都不足，如何指点别人？（200）", ZETishiType::Tishi);
                    sj.csIsFu = false;
                }
            } else {
                tishi("只有掌门才有资格指点弟子。", ZETishiType::Tishi);
                sj.csIsFu = false;
            }
            break;
        case 28: {
            const Sp<DJineng>* mc = npc.Michuan > 0 ? LinS::DD().PreJinengDic.Find(npc.Michuan) : nullptr;
            if (z.GetZhangI() < 3) {
                tishi("秘传玩法 第三章 开启", ZETishiType::Cuowu);
                sj.DuihuaSList = {L(1, "现在似乎还不是时候。")};
            } else if (mc && *mc) {
                std::string n = (*mc)->Name;
                sj.DuihuaSList = {L(0, "闻得阁下" + n + "出神入化，今日前来讨教，望能赐教！"),
                                  atLeast(270)
                                      ? L(1, "你我义气相投，这便是" + n + "的要诀所在，就送你吧。")
                                      : L(1, "我们似乎关系非深，如何想来学我这" + n + "，还是作罢。（270）")};
                sj.IsDelRenOB = false;
            } else {
                sj.DuihuaSList = {L(1, "我可没有什么秘传武学值得你来讨教的。")};
                sj.IsDelRenOB = false;
            }
            break;
        }
        default:
            break;
    }
}
