#pragma once
// The person factory and the person rules. FRen.cpp: the factory with its starter pools, fixed
// persons from table Ren (SCGuding) and the recomputation of derived values (ReErji);
// FRen_suiji.cpp: random persons and appearance codes; FRen_net.cpp: the online person text and
// battle copies; FRen_fight.cpp: battle start values; FRen_learn.cpp: NPC skill learning and
// equipping; FRen_lunhui.cpp: the reincarnation reset and disciple re-equipping.
// Every rule takes a person record, changes it in place and returns the same record; only the
// copying operations copy.
#include <string>
#include <vector>

#include "data/DRen.h"
#include "data/Sp.h"

class FRen {
  public:
    static FRen& GO();
    /// Installs the fixed-person builder of the database preload (once, at start-up).
    static void Install();
    FRen();

    std::vector<int> DijiJNList;    ///< starter skills of random persons
    std::vector<int> DijiWuqiList;  ///< starter weapons of random persons

    void InitJNList();
    /// The fixed person of row zid of table Ren, a new record each time.
    Sp<DRen> SCGuding(int zid);
    /// Recomputes every derived value of v in place and returns v. isNew only from SCGuding.
    DRen& ReErji(DRen& v, bool isNew);
    /// The outer-skill line a person follows: its weapon's kind, or without a weapon the kind
    /// of its best base aptitude, ties going to the earlier of blade, sword, fist, odd weapon.
    static ZEJNType WaigongLine(const DRen& v);
    /// Whether ids (the player's sect's member list) has zid. While an OwnSectIndex of that list
    /// is held, an index taken once answers instead of a search of the list for every person.
    static bool InOwnSect(const std::vector<int>& ids, int zid);
    /// Held by a walk over many persons that leaves the player's sect's member list as it is: a
    /// month asks for every person whether that sect lists it, once per person and more, which
    /// searched the list each time (quadratic for a large sect).
    class OwnSectIndex {
      public:
        explicit OwnSectIndex(const std::vector<int>& ids);
        ~OwnSectIndex();
        OwnSectIndex(const OwnSectIndex&) = delete;
        OwnSectIndex& operator=(const OwnSectIndex&) = delete;

      private:
        const std::vector<int>* outer_;  ///< the list of the index this one stands in for
    };
    /// A person's level by experience: floor(sqrt(exp / 100)) within 1..50, so level L needs
    /// 100 x L x L. Not ZFun::GetLevelFromExp, which counts from 1 and goes on to 99.
    static int LevelFromExp(int exp);

    // ---- Random persons ----
    /// A new wanderer graded by star level xingji (1..10); takes the next random-person id but
    /// is not stored in the saved world.
    Sp<DRen> SCSuiji(int xingji, bool isMan, ZEZhaoshi xingge, ZEShenfen shenfen);
    /// A random appearance code with proportion digits 0..5.
    std::string GetSuijiMoxingS(bool isMan);

    // ---- Online persons and battle copies ----
    /// The online person text of ren (46 fields joined by "$"); recomputes ren first.
    std::string SCNetS(DRen& ren);
    /// A person read from an online person text; null (logged) when the text is not a sound
    /// one: wrong field count, a number that does not parse or lies out of range, an unknown
    /// skill or weapon, or a malformed appearance code.
    Sp<DRen> SCNetRen(const std::string& netS);
    /// A deep copy with Zid 9999, every skill re-made at level 1.
    Sp<DRen> ShenCopyRen(const DRen& ren);
    /// The shadow of ren for one battle, scaled by bili and named "影·" + its name.
    Sp<DRen> CopyRen(const DRen& ren, float bili);
    /// A battle copy of CunD::RenDic[zid] scaled by bili; null when the world lacks that person.
    Sp<DRen> CopyGuai(int zid, float bili);

    // ---- Battle start ----
    /// Fixes the values a fighter starts its battle with (after ReErji).
    void SetFightChushi(DRen& v);

    // ---- NPC skill learning and equipping ----
    /// Whether a learning pass that taught nothing keeps the equipment and derived values of a
    /// person whose record still matches the pass before (the same result, without the work).
    /// Tests turn it off to compare with recomputing every time.
    bool ReuseUnchangedDerived = true;
    /// How many passes kept them so (for tests and measurements).
    long long KeptDerivedCount = 0;
    DRen& NPCLearnJineng(DRen& v);
    /// Asks the memory for what a learning pass over v reads, ahead of the pass: the record
    /// (`PrefetchRecord`), once that has come in its lists (`PrefetchLists`), and once those
    /// have its known skills (`PrefetchSkills`). A month walks thousands of persons whose
    /// records and skills lie scattered over the heap; waiting for each in turn is most of its
    /// time. Changes nothing.
    static void PrefetchRecord(const DRen& v);
    static void PrefetchLists(const DRen& v);
    static void PrefetchSkills(const DRen& v);
    /// Drops duplicate skills (the last of each id stays); others then re-equip and recompute.
    DRen& JCRenJineng(DRen& v);
    /// Rebuilds the known skills from the skill route and equips the best.
    DRen& NPCSetSkill(DRen& v);
    DRen& ZBWaigong(DRen& v, int zid);
    DRen& ZBWaigong(DRen& v, const std::vector<int>& zidL);
    DRen& ZBNeigong(DRen& v, int zid);
    DRen& ZBQinggong(DRen& v, int zid);
    DRen& ZBZhaojia(DRen& v, int zid);
    /// A skill quality by game time: Cyan up to day 360 .. Red after day 1440.
    int GetPinzhiIFromTime();
    /// Sorts l best quality first; equal qualities keep their order, so a battle replays the same.
    static void SortByPinzhi(std::vector<Sp<DJineng>>& l);
    /// The highest skill quality for a person of quality renPZ at that level.
    int GetPinzhiIFromCount(int renPZ, int level);
    /// How many known skills of quality pz the learning pass lets stand.
    int GetPZCountUP(int pz);
    /// Equips the best known skills by quality: five outer skills and one of each single slot;
    /// an empty group leaves its slot as it was.
    void ZBBestJineng(DRen& v);

    // ---- Reincarnation and disciples ----
    /// Forgets every skill of an NPC and relearns a set fitting its (new) level.
    DRen& NPCLunhuiCZ(DRen& v);
    /// Re-equips a disciple of the player's own sect after a teach or forget.
    DRen& PMenpaiDiziReJineng(DRen& v);

  private:
    /// A new person's weapon-affinity caps go no higher than 220.
    static void CapXiUP(DRen& v);
    /// Steps 5 to 13 of the learning pass: candidates, filter, draws, learning, the basic skills,
    /// equipping and the recomputation; f is how many skills the person may know.
    void LearnPass(DRen& v, int f);
};
