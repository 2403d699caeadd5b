#pragma once
// The arena panel: a knock-out tournament, shown one round at a time as pair rows. Opening
// pairs the entrants by the pairing rule (the first 20 that still exist, even places on the
// first side, odd on the second, a bye when the second side is shorter); the personal form
// puts the player in at a random place first, the sect form the player's own sect. "Next"
// fights the player's pair as a battle (or settles the round at once), other pairs are decided
// by power and a draw, winners meet in the next round, and the final gives the rewards.
// OneLeiShow is one pair row.
#include <string>
#include <vector>

#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scenes/Services.h"

class OneLeiShow;

class UILeitai2 : public IUILeitai2 {
  public:
    static constexpr size_t kMaxEntrants = 20;

    static constexpr size_t kMaxShow = 10;  ///< result lines kept

    engine::Ref<engine::GameObject> TTitle, OneLeiShow, LeiShowParent, OneShowOB, ShowP;
    std::vector<engine::Ref<engine::GameObject>> ShowOBList;  ///< result lines, oldest first
    bool isGeren = true;                                      ///< the personal form (else the sect form)
    bool isNoPlayer = false;                                  ///< the watch-only form
    bool IsShouye = false;  ///< the personal form is the sect school contest
    bool isFinish = false, isGetJiangli = false;
    std::vector<int> InitGRList, GRList1, GRList2;
    std::vector<ZEMenpai> InitMPList, MPList1, MPList2;

    void Awake() override;
    /// The personal tournament with the player; isShouye: the sect school contest.
    void ZInit(const std::vector<int>& renZidList, bool isShouye) override;
    /// The same tournament among the given persons, watched by the player.
    void ZInitNoP(const std::vector<int>& renZidList) override;
    /// The sect tournament, with the player's own sect entered.
    void ZInit(const std::vector<ZEMenpai>& mpList) override;
    void OnEnable() override;
    /// The "next" button: fights the player's pair, or settles the round.
    void BtnNext();
    /// The result of the player's battle, from the hub's battle return.
    void JieshouPFight(bool isPWin);
    void FightOK(bool isPwin);
    void MPFightOK(bool isPwin);
    /// True when the first side wins: by power, with a draw from 0 to 99.
    bool AIFight(int zid1, int zid2);
    bool AIFight(ZEMenpai mp1, ZEMenpai mp2);
    /// The master, then the left and right protector of a sect, as far as they exist.
    std::vector<Sp<DRen>> GetMpDuiwu(ZEMenpai mp);
    void AddShow(const std::string& ss);

  private:
    std::vector<::OneLeiShow*> rows();
    void geRenFinal(bool isPwin);
    void mpFinal(bool isPwin);
    void finishTournament();
    void giveMiji(ZEPinzhi q);
    void openGeren(std::vector<int> list);
    void reRows();
};

class OneLeiShow : public engine::Component {
  public:
    int RenZid1 = -1, RenZid2 = -1;
    ZEMenpai Menpai1 = ZEMenpai::None, Menpai2 = ZEMenpai::None;
    bool IsGren = true;
    bool IsHaveP = false;  ///< the pair holds the player (or his sect)

    void ZInit(int ren1, int ren2);
    void ZInit(ZEMenpai mp1, ZEMenpai mp2);
};
