/*
 * Runs a knock-out contest from the entrant list to the rewards, in a personal and a sect form
 * that share one panel. Opening it pairs the entrants into row objects, and those rows carry the
 * round: the later steps read the ids from them, not from the lists. BtnNext either hides the
 * panel and loads a battle, whose result returns through the receiver set in Awake, or settles the
 * round directly. Settling gathers the winners row by row and pairs them afresh, until a single
 * row is left and counts as the final. Moving and fighting stay switched off in LinS until
 * finishTournament.
 */
#include "competitions/UILeitai2.h"

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace ui = engine::ui;
using engine::ui::Place;

namespace {

/// The first kMaxEntrants entries that `exists`, split into the two sides of the pairs.
template <typename T, typename Exists>
void Pair(const std::vector<T>& given, Exists exists, std::vector<T>& used, std::vector<T>& side1,
          std::vector<T>& side2) {
    // The output lists are emptied before `given` is read, so `given` must not be one of them.
    used.clear();
    side1.clear();
    side2.clear();
    for (const T& e : given) {
        if (used.size() >= UILeitai2::kMaxEntrants) break;
        if (exists(e)) used.push_back(e);
    }
    // Neighbours in the list meet each other. Five entrants a, b, c, d, e give a, c, e against b,
    // d, so e has no opponent and gets the bye.
    for (size_t i = 0; i < used.size(); ++i) (i % 2 == 0 ? side1 : side2).push_back(used[i]);
}

/// Inserts `v` at a random place 0..n-1 of a list of n (0 for an empty list): never last.
template <typename T>
void InsertAtRandom(std::vector<T>& list, T v) {
    // Closed includes both ends, so a list of four gives places 0 to 3 and the new entry lands
    // before the old last one at the latest. Since a bye falls to the last entrant, this keeps the
    // player out of the first bye when the given list is not empty, every entrant exists and all
    // fit within kMaxEntrants.
    size_t at =
        list.empty() ? 0 : static_cast<size_t>(engine::Random::Closed(0, static_cast<int>(list.size()) - 1));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), v);
}

// The row must have a child of this name with a text on it; the names are those Awake gives the
// template's children.
engine::UiText* TextOf(engine::GameObject* row, const char* name) {
    return row->FindChild(name)->GetComponent<engine::UiText>();
}

}  // namespace

void UILeitai2::Awake() {
    if (auto* smf = SceneMangerFun::Find()) {
        // the panel is shown first, so its receiver runs on a shown panel
        engine::Ref<UILeitai2> me(this);
        smf->SetFightReceiver(ZECFFightType::Leitai, [me](bool isPWin) {
            if (UILeitai2* lt = me.get()) {
                // BtnNext hid the panel before the battle. It is shown again ahead of the result,
                // so that OnEnable clears the old lines before the new round writes its own.
                lt->gameObject()->SetActive(true);
                lt->JieshouPFight(isPWin);
            }
        });
    }
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1400, 900});
    ui::Image("BG", p, Place::Fill(), engine::Color::Rgb255(40, 34, 28, 240));
    TTitle = engine::Ref<engine::GameObject>(ui::Text("TTitle", p, Place::At({0.5f, 1}, {0, -44}, {600, 60}),
                                                      "", 42, engine::TextAlign::MiddleCenter)
                                                 ->gameObject());
    auto* sv = ui::ScrollView("LeiShow", p, Place::At({0.5f, 0.5f}, {0, -30}, {1300, 720}));
    LeiShowParent = sv->content;
    auto* tmpl = ui::Image("OneLeiShow", p, Place::At({0.5f, 0.5f}, {}, {1260, 64}),
                           engine::Color::Rgb255(60, 52, 47));
    engine::GameObject* t = tmpl->gameObject();
    // Within this class the plain name OneLeiShow means the template field, so the row type needs
    // the leading colons.
    t->AddComponent<::OneLeiShow>();
    // These child names are looked up again by OneLeiShow::ZInit and by FightOK, so a rename has
    // to be made in all three places.
    ui::Text("TMenpai1", t, Place::At({0, 0.5f}, {130, 0}, {220, 56}), "", 26);
    ui::Text("TName1", t, Place::At({0, 0.5f}, {370, 0}, {240, 56}), "", 28);
    ui::Text("TVs", t, Place::At({0.5f, 0.5f}, {}, {80, 56}), "VS", 28, engine::TextAlign::MiddleCenter);
    ui::Text("TMenpai2", t, Place::At({1, 0.5f}, {-370, 0}, {220, 56}), "", 26);
    ui::Text("TName2", t, Place::At({1, 0.5f}, {-130, 0}, {240, 56}), "", 28);
    t->SetActive(false);
    OneLeiShow = engine::Ref<engine::GameObject>(t);

    auto* show = ui::Node("ShowP", p, Place::At({1, 0}, {-260, 200}, {460, 360}));
    show->AddComponent<engine::UiLayoutGroup>()->spacing = 4;
    ShowP = engine::Ref<engine::GameObject>(show);
    auto* line = ui::Text("OneShow", p, Place::At({0.5f, 0.5f}, {}, {440, 32}), "", 24);
    line->gameObject()->SetActive(false);
    OneShowOB = engine::Ref<engine::GameObject>(line->gameObject());
    engine::Ref<UILeitai2> self(this);
    ui::Button("BtnNext", p, Place::At({0.5f, 0}, {0, 60}, {240, 64}), "下一轮")->onClick.AddListener([self] {
        if (self) self->BtnNext();
    });
}

void UILeitai2::OnEnable() {
    // Starts each showing with no result lines. Clearing isFinish matters as well: while it is
    // set, BtnNext only closes the panel.
    for (auto& l : ShowOBList)
        if (l) engine::GameObject::Destroy(l.get());
    ShowOBList.clear();
    isFinish = false;
}

std::vector<OneLeiShow*> UILeitai2::rows() {
    std::vector<::OneLeiShow*> out;
    if (!LeiShowParent) return out;
    for (auto& c : LeiShowParent->children())
        if (!c->IsDestroyed())
            if (auto* r = c->GetComponent<::OneLeiShow>()) out.push_back(r);
    return out;
}

void UILeitai2::AddShow(const std::string& ss) {
    // With ten lines standing, the oldest goes before the new one is added, so the list never
    // grows past kMaxShow.
    if (ShowOBList.size() > kMaxShow - 1) {
        if (ShowOBList.front()) engine::GameObject::Destroy(ShowOBList.front().get());
        ShowOBList.erase(ShowOBList.begin());
    }
    if (!OneShowOB || !ShowP) return;
    engine::GameObject* line = ui::Row(OneShowOB.get(), ShowP.get());
    line->GetComponent<engine::UiText>()->text = ss;
    ShowOBList.emplace_back(line);
}

namespace {
/// The first side wins: always far stronger, else by bands of the draw.
bool PowerWins(int pa, int pb) {
    // One draw serves all the bands, so the first side's chance falls in steps as its power drops.
    // Against b = 100, a = 200 always wins; a = 130 wins on draws below 80, a = 110 below 60, a =
    // 90 below 40, a = 70 below 20, and a = 50 never. The order of the sides matters: equal powers
    // leave the first side only the draws below 40, and two powers of 0 always go to the second.
    int r = engine::Random::Closed(0, 99);
    float a = static_cast<float>(pa), b = static_cast<float>(pb);
    if (b < 0.6f * a) return true;
    if (r < 80 && b < 0.8f * a) return true;
    if (r < 60 && a > b) return true;
    if (r < 40 && a > 0.8f * b) return true;
    if (r < 20 && a > 0.6f * b) return true;
    return false;
}
}  // namespace

bool UILeitai2::AIFight(int zid1, int zid2) {
    const Sp<DRen>* a = CunD::RenDic.Find(zid1);
    const Sp<DRen>* b = CunD::RenDic.Find(zid2);
    ZFun& z = ZFun::GO();
    // A person who is not found counts as power 0 and so loses to anyone with a positive power.
    int pa = a && *a ? z.JSRenZhanli(**a) : 0;
    int pb = b && *b ? z.JSRenZhanli(**b) : 0;
    return PowerWins(pa, pb);
}

bool UILeitai2::AIFight(ZEMenpai mp1, ZEMenpai mp2) {
    ZFun& z = ZFun::GO();
    auto power = [&](ZEMenpai mp) {
        const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
        if (!m || !*m) return 0;
        // Called for its effect on the sect: the power is read from the Zhanli field afterwards,
        // so the call has to come first.
        z.JSMenpaiZhanli(**m);
        return (*m)->Zhanli;
    };
    int pa = power(mp1);
    int pb = power(mp2);
    return PowerWins(pa, pb);
}

std::vector<Sp<DRen>> UILeitai2::GetMpDuiwu(ZEMenpai mp) {
    std::vector<Sp<DRen>> out;
    const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
    if (!m || !*m) return out;
    // A negative id is an empty post. The team keeps this order and may hold fewer than three
    // people, or none for an unknown sect.
    for (int id : {(*m)->Zhangmen, (*m)->ZuoHufa, (*m)->Youhufa})
        if (id >= 0)
            if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) out.push_back(*r);
    return out;
}

void UILeitai2::BtnNext() {
    engine::Sound::Play("Button2", "UI");
    // Reached after a watched final, where the panel stays open with its result lines; this press
    // closes it.
    if (isFinish) {
        gameObject()->SetActive(false);
        return;
    }
    // A watched contest has no battle to load. It exists only in the personal form, so FightOK is
    // the right settler here.
    if (isNoPlayer) {
        FightOK(false);
        return;
    }
    SceneMangerFun* smf = SceneMangerFun::Find();
    LinS& dd = LinS::DD();
    bool fought = false;
    if (isGeren) {
        for (auto* row : rows()) {
            if (!row->IsHaveP) continue;
            const Sp<DRen>* p = CunD::Player();
            if (!p) break;
            dd.PRenList = {*p};
            dd.DRenList.clear();
            // Takes whichever side is not the player. For a bye, 0 against -1, this gives -1, no
            // opponent is entered, and the round is settled below without a battle.
            int other = row->RenZid2 == 0 ? row->RenZid1 : row->RenZid2;
            if (row->RenZid1 == 0 && row->RenZid2 == 0) {
                dd.DRenList = {FRen::GO().CopyRen(**p, 0.9f)};
            } else if (other >= 0) {
                if (const Sp<DRen>* o = CunD::RenDic.Find(other)) dd.DRenList = {*o};
            }
            if (dd.DRenList.empty()) continue;  // a bye starts no battle
            // The receiver in Awake is registered under this type, so it must be set before the
            // battle scene loads for the result to find its way back here.
            dd.CFFightType = ZECFFightType::Leitai;
            gameObject()->SetActive(false);
            if (smf) smf->LoadFightScene();
            fought = true;
            break;
        }
        // No battle was started, because the player is out of the contest or has a bye. The false
        // result takes nothing from a bye in an earlier round, as FightOK tests for byes before it
        // looks at isPwin.
        if (!fought) FightOK(false);
    } else {
        for (auto* row : rows()) {
            if (!row->IsHaveP) continue;
            ZEMenpai other = row->Menpai2 == ZEMenpai::Player ? row->Menpai1 : row->Menpai2;
            // None marks a bye: no teams are set up, and the round is settled by MPFightOK below.
            if (other == ZEMenpai::Player || other == ZEMenpai::None) continue;
            dd.PRenList = GetMpDuiwu(ZEMenpai::Player);
            dd.DRenList = GetMpDuiwu(other);
            dd.CFFightType = ZECFFightType::Leitai;
            gameObject()->SetActive(false);
            if (smf) smf->LoadFightScene();
            fought = true;
            break;
        }
        if (!fought) MPFightOK(false);
    }
}

void UILeitai2::JieshouPFight(bool isPWin) {
    if (isGeren)
        FightOK(isPWin);
    else
        MPFightOK(isPWin);
}

void UILeitai2::FightOK(bool isPwin) {
    auto all = rows();
    // The last round is known by its single row. Ten entrants make 5 rows, their winners 3 rows
    // with a bye, then 2 rows with a bye, then 1.
    if (all.size() == 1) {
        geRenFinal(isPwin);
        return;
    }
    // Names are taken from the row texts, so they must be read before openGeren replaces the rows.
    auto name = [](::OneLeiShow* row, int side) {
        return row->gameObject()
            ->FindChild(side == 1 ? "TName1" : "TName2")
            ->GetComponent<engine::UiText>()
            ->text;
    };
    InitGRList.clear();
    for (auto* row : all) {
        // The bye has to be tested first. A player's row of 0 against -1 with isPwin false would
        // otherwise reach the last branch, which would send -1 on and drop the player.
        if (row->RenZid2 < 0) {
            InitGRList.push_back(row->RenZid1);
        } else if (row->RenZid1 != 0 && row->RenZid2 != 0) {
            bool first = AIFight(row->RenZid1, row->RenZid2);
            InitGRList.push_back(first ? row->RenZid1 : row->RenZid2);
            AddShow(first ? name(row, 1) + " 战胜 " + name(row, 2) : name(row, 2) + " 战胜 " + name(row, 1));
        } else if (isPwin) {
            InitGRList.push_back(0);
        } else {
            // The player lost, so the id that is not 0 goes on to the next round.
            for (int id : {row->RenZid1, row->RenZid2})
                if (id != 0) InitGRList.push_back(id);
        }
    }
    // the next round (ReShowGR)
    std::vector<int> next = InitGRList;
    openGeren(std::move(next));
}

void UILeitai2::MPFightOK(bool isPwin) {
    auto all = rows();
    if (all.size() == 1) {
        mpFinal(isPwin);
        return;
    }
    InitMPList.clear();
    for (auto* row : all) {
        // As in FightOK, the bye comes first, so that None is never taken for an opponent who won.
        if (row->Menpai2 == ZEMenpai::None) {
            InitMPList.push_back(row->Menpai1);
        } else if (row->Menpai1 != ZEMenpai::Player && row->Menpai2 != ZEMenpai::Player) {
            InitMPList.push_back(AIFight(row->Menpai1, row->Menpai2) ? row->Menpai1 : row->Menpai2);
        } else if (isPwin) {
            InitMPList.push_back(ZEMenpai::Player);
        } else {
            for (ZEMenpai mp : {row->Menpai1, row->Menpai2})
                if (mp != ZEMenpai::Player) InitMPList.push_back(mp);
        }
    }
    // the next round (ReShowMP)
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
    isGetJiangli = false;
    isGeren = false;
    // Pair empties InitMPList before reading its input, so the winners are handed over in a copy.
    std::vector<ZEMenpai> next = InitMPList;
    Pair(
        next, [](ZEMenpai mp) { return CunD::MenpaiDic.ContainsKey(mp); }, InitMPList, MPList1, MPList2);
    reRows();
}

// Picks one manual id of the quality and hands out the manual made from it. If the quality has no
// list, nothing is picked or nothing is made, a warning is logged and the caller carries on with
// its other rewards.
void UILeitai2::giveMiji(ZEPinzhi q) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    const std::vector<int>* ids = LinS::DD().PreMijiPinzhiDic.Find(q);
    const int* id = ids ? engine::Random::Pick(*ids) : nullptr;
    Sp<DMiji> m = id ? ZFun::GO().SCMiji(*id) : nullptr;
    if (!m) {
        engine::Log::Warn("UILeitai2: no manual of quality {} to give", I(q));
        return;
    }
    if (smf) {
        smf->ItemAdd(m);
        smf->JLTishi("武学" + (m->Jineng ? m->Jineng->Name : m->Name));
    }
}

void UILeitai2::geRenFinal(bool isPwin) {
    // The rewards are given once per final; openGeren clears the mark when it lays out a new
    // round.
    if (isGetJiangli) return;
    isGetJiangli = true;
    SceneMangerFun* smf = SceneMangerFun::Find();
    auto* row = rows().front();
    bool withPlayer = row->RenZid1 == 0 || row->RenZid2 == 0;
    if (!withPlayer) {
        if (isNoPlayer) {
            // Set before the winner is worked out, and finishTournament leaves a watched panel
            // open, so the next press of the button closes it.
            isFinish = true;
            int a = row->RenZid1, b = row->RenZid2;
            auto nameOf = [](int id) {
                const Sp<DRen>* r = CunD::RenDic.Find(id);
                return r && *r ? (*r)->Name : std::string();
            };
            // With a bye in the final the first person wins without a draw, and no result line is
            // added.
            int winner = a;
            if (b >= 0) {
                bool first = AIFight(a, b);
                winner = first ? a : b;
                AddShow(nameOf(winner) + " 战胜 " + nameOf(first ? b : a));
            }
            // Merit goes only to a member of the player's own sect; the search ends at the first
            // person with the winner's id.
            if (const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player); own && *own)
                for (const auto& r : (*own)->RenList)
                    if (r && r->Zid == winner) {
                        r->Gonglao += 1;
                        AddShow(r->Name + "获得一点功劳。");
                        break;
                    }
        } else if (smf) {
            smf->Tishi(IsShouye ? "门派小校名次欠佳，多多努力！" : "此次个人争霸名次欠佳，下次再来！",
                       ZETishiType::Zhongyao);
        }
    } else if (smf) {
        // Whoever reaches the final holds at least second place, so isPwin only chooses between
        // the first and the second set of rewards.
        bool first = isPwin;
        const Sp<DRen>* p = CunD::Player();
        if (IsShouye) {
            int master = -1;
            if (p)
                if (const Sp<DMenpai>* m = CunD::MenpaiDic.Find((*p)->Menpai); m && *m)
                    master = (*m)->Zhangmen;
            int up = first ? 20 : 10;
            int g = 0;
            CunD::PYouhaoDic.TryGetValue(master, g);
            // Friendship with the master is capped at 300: from 295, a first place adds 20 and
            // stops at 300.
            CunD::PYouhaoDic.Set(master, std::min(g + up, 300));
            int r = engine::Random::Closed(0, 99);
            smf->JLTishi(first ? "门派小校首席，掌门友好增加二十" : "门派小校次席，掌门友好增加一十");
            // The draw is 0 to 99, so first place gets Purple on 20 values, Yellow on 40 and Cyan
            // on 40. Second place gets Yellow on 40 and Cyan on 60. A draw of 50 means Yellow for
            // first and Cyan for second.
            if (first)
                giveMiji(r < 20 ? ZEPinzhi::Purple : r < 60 ? ZEPinzhi::Yellow : ZEPinzhi::Cyan);
            else
                giveMiji(r < 40 ? ZEPinzhi::Yellow : ZEPinzhi::Cyan);
            if (first && ZFun::GO().GetAllYue() == 6 && p) {
                int e = ZFun::MenpaiWuqiZid((*p)->Menpai);
                // An id of 0 or below means no weapon for this sect, and the extra gift is left
                // out.
                if (e > 0)
                    if (Sp<DZhuangbei> zb = ZFun::GO().SCZhuangbei(e, ZEPinzhi::Cyan)) smf->ItemAdd(zb);
            }
        } else {
            if (p) (*p)->Shengwang += first ? 20 : 10;
            CunD::PiXiuliandian += first ? 1500 : 1000;
            if (smf->NetManager) smf->NetManager->NAdd(ZENetType::TianfuDian, first ? 5 : 2);
            smf->JLTishi(first ? "个人争霸首席，声望上升二十" : "个人争霸次席，声望上升十");
            smf->JLTishi(first ? "修炼点一千五，天赋点五点" : "修炼点一千，天赋两点");
            if (first)
                giveMiji(engine::Random::Closed(0, 99) < 30 ? ZEPinzhi::Purple : ZEPinzhi::Yellow);
            else
                giveMiji(ZEPinzhi::Yellow);
            using namespace YaoId;
            for (int yao : first ? std::vector<int>{Longxuedan, Longxuedan, Lingliandan, Lingliandan}
                                 : std::vector<int>{Longxuedan, Lingliandan})
                smf->ItemAdd(yao);
            smf->JLTishi(first ? "龙血丹和灵莲丹各两枚" : "龙血丹和灵莲丹各一枚");
        }
    }
    // Runs for every outcome, also when the player was knocked out earlier or no hub was found;
    // without it moving and fighting would stay locked.
    finishTournament();
}

void UILeitai2::mpFinal(bool isPwin) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    auto* row = rows().front();
    bool withPlayer = row->Menpai1 == ZEMenpai::Player || row->Menpai2 == ZEMenpai::Player;
    const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (!withPlayer) {
        // The player's sect fell in an earlier round: it gets a message and no rewards, but the
        // contest is still closed below.
        if (smf) smf->Tishi("此次门派称雄名次欠佳！", ZETishiType::Zhongyao);
    } else if (own && *own && smf) {
        DMenpai& m = **own;
        bool first = isPwin;
        int res = first ? 500 : 300;
        m.Shengwang += first ? 20 : 10;
        m.Exp += first ? 1500 : 1000;
        m.Tiekuang += res;
        m.Mucai += res;
        m.Shiwu += res;
        smf->JLTishi(first ? "门派称雄首席，门派声望上升二十" : "门派称雄次席，声望上升十");
        smf->JLTishi(first ? "门派经验一千五" : "门派经验一千");
        smf->JLTishi(first ? "门派资源各五百" : "门派资源各三百");
        // Only first place earns a manual here: Orange on 20 of the 100 draws, Purple on the rest.
        if (first) giveMiji(engine::Random::Closed(0, 99) < 20 ? ZEPinzhi::Orange : ZEPinzhi::Purple);
        using namespace YaoId;
        for (int yao : first ? std::vector<int>{Longxuedan, Longxuedan, Longxuedan, Lingliandan, Lingliandan,
                                                Lingliandan}
                             : std::vector<int>{Longxuedan, Longxuedan, Lingliandan, Lingliandan})
            smf->ItemAdd(yao);
        smf->JLTishi(first ? "龙血丹和灵莲丹各三枚" : "龙血丹和灵莲丹各两枚");
    }
    finishTournament();
}

void UILeitai2::finishTournament() {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (smf && smf->Xuanfu) smf->Xuanfu->RefreshMain();
    LinS::DD().IsCanMove = true;
    LinS::DD().IsCanFight = true;
    // The watched form stays open so that its last result lines can be read.
    if (!isNoPlayer) gameObject()->SetActive(false);
}

void UILeitai2::ZInit(const std::vector<int>& renZidList, bool isShouye) {
    IsShouye = isShouye;
    isNoPlayer = false;
    std::vector<int> list = renZidList;
    // 0 is the player's person id, the value the rows and round methods test for. It is put into a
    // copy, so the caller's list stays as it was.
    InsertAtRandom(list, 0);
    openGeren(std::move(list));
}

void UILeitai2::ZInitNoP(const std::vector<int>& renZidList) {
    // No 0 is added, so no row counts as the player's unless the given list itself holds that id.
    isNoPlayer = true;
    openGeren(renZidList);
}

// Opens the first round and every later one. It leaves isNoPlayer and IsShouye alone, so the form
// chosen at the start lasts through the whole contest.
void UILeitai2::openGeren(std::vector<int> list) {
    TTitle->GetComponent<engine::UiText>()->text = "个人战";
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
    isFinish = isGetJiangli = false;
    isGeren = true;
    // The player's id passes the same test as the others, so RenDic must hold an entry for 0 or
    // the player is dropped.
    Pair(
        list, [](int id) { return CunD::RenDic.ContainsKey(id); }, InitGRList, GRList1, GRList2);
    reRows();
}

void UILeitai2::ZInit(const std::vector<ZEMenpai>& mpList) {
    TTitle->GetComponent<engine::UiText>()->text = "门派争霸";
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
    isGetJiangli = isNoPlayer = isGeren = false;
    std::vector<ZEMenpai> list = mpList;
    // The player's sect is entered here and need not be in the given list; MenpaiDic must hold it
    // for Pair to keep it.
    InsertAtRandom(list, ZEMenpai::Player);
    Pair(
        list, [](ZEMenpai mp) { return CunD::MenpaiDic.ContainsKey(mp); }, InitMPList, MPList1, MPList2);
    reRows();
}

void UILeitai2::reRows() {
    engine::GameObject* parent = LeiShowParent.get();
    if (!parent) return;
    // The old rows must be gone before new ones are added, since rows() reads whatever stands
    // under this parent as the current round.
    ui::ClearChildrenNow(parent);
    if (isGeren) {
        // The first side is as long as the second or one longer, so only the last row can lack an
        // opponent; it gets -1, or None in the sect form, as the mark of a bye.
        for (size_t k = 0; k < GRList1.size(); ++k)
            ui::Row(OneLeiShow.get(), parent)
                ->GetComponent<::OneLeiShow>()
                ->ZInit(GRList1[k], k < GRList2.size() ? GRList2[k] : -1);
    } else {
        for (size_t k = 0; k < MPList1.size(); ++k)
            ui::Row(OneLeiShow.get(), parent)
                ->GetComponent<::OneLeiShow>()
                ->ZInit(MPList1[k], k < MPList2.size() ? MPList2[k] : ZEMenpai::None);
    }
}

void OneLeiShow::ZInit(int ren1, int ren2) {
    IsGren = true;
    RenZid1 = ren1;
    RenZid2 = ren2;
    // The fields of the other form are set to their empty values, so the row holds one kind of
    // pair only.
    Menpai1 = Menpai2 = ZEMenpai::None;
    IsHaveP = ren1 == 0 || ren2 == 0;
    engine::GameObject* row = gameObject();
    row->GetComponent<engine::UiImage>()->color =
        IsHaveP ? engine::Color::Rgb255(87, 75, 68) : engine::Color::Rgb255(60, 52, 47);
    ZFun& z = ZFun::GO();
    const Sp<DRen>* r1 = CunD::RenDic.Find(ren1);
    TextOf(row, "TMenpai1")->text = r1 ? z.GetMenpaiName((*r1)->Menpai) : "";
    TextOf(row, "TName1")->text = r1 ? (*r1)->Name : "";
    // A negative id is a bye and is not looked up: the sect text then shows the bye mark and the
    // name stays empty.
    const Sp<DRen>* r2 = ren2 >= 0 ? CunD::RenDic.Find(ren2) : nullptr;
    TextOf(row, "TMenpai2")->text = ren2 < 0 ? "轮空" : r2 ? z.GetMenpaiName((*r2)->Menpai) : "";
    TextOf(row, "TName2")->text = r2 ? (*r2)->Name : "";
}

void OneLeiShow::ZInit(ZEMenpai mp1, ZEMenpai mp2) {
    IsGren = false;
    Menpai1 = mp1;
    Menpai2 = mp2;
    RenZid1 = RenZid2 = -1;
    IsHaveP = mp1 == ZEMenpai::Player || mp2 == ZEMenpai::Player;
    engine::GameObject* row = gameObject();
    row->GetComponent<engine::UiImage>()->color =
        IsHaveP ? engine::Color::Rgb255(116, 88, 60) : engine::Color::Rgb255(52, 38, 24);
    ZFun& z = ZFun::GO();
    // Gives the name of the sect's master, or an empty text when the sect is unknown, the post is
    // empty or the person is not found.
    auto master = [](ZEMenpai mp) -> std::string {
        const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
        if (!m || !*m) return "";
        const Sp<DRen>* r = (*m)->Zhangmen >= 0 ? CunD::RenDic.Find((*m)->Zhangmen) : nullptr;
        return r ? (*r)->Name : "";
    };
    TextOf(row, "TMenpai1")->text = z.GetMenpaiName(mp1);
    TextOf(row, "TName1")->text = master(mp1);
    TextOf(row, "TMenpai2")->text = mp2 == ZEMenpai::None ? "轮空" : z.GetMenpaiName(mp2);
    TextOf(row, "TName2")->text = mp2 == ZEMenpai::None ? "" : master(mp2);
}
