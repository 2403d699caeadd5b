// Coverage of the world tables: rows that no reader needs to load, but without which a road of
// the rules can never be taken (a sect small enough to lack officers, a store big enough for a
// raid, a wanderer on every skill route...).
#include <set>

#include "support/DbValidator.h"

namespace testsupport {
namespace {

// Returning a set drops repeated ids, so the size checks on the result count distinct members.
std::set<long long> Members(const DbRow& sect) {
    auto ids = IdList(sect["RenList"], nullptr);
    return {ids.begin(), ids.end()};
}

// Most flags need just one sect anywhere in the table, so they are gathered with |= over all rows
// and judged after the loop. An empty table is passed over without a problem.
void CheckSectCoverage(const DbTables& t, DbProblems& p) {
    const auto& sects = t.Rows("Menpai");
    if (sects.empty()) return;
    bool small = false, allPosts = false, full = false, food = false, onePick = false, twoPicks = false,
         raid = false, attack = false;
    std::set<long long> shane;
    for (const auto& s : sects) {
        auto members = Members(s);
        long long head = s["Zhangmen"].Int();
        // The head is subtracted only when RenList names him. Eight listed ids with the head among
        // them give 7 others, and so do seven ids without him.
        size_t others = members.size() - (members.count(head) ? 1 : 0);
        small |= members.size() < 5;
        allPosts |= others >= 7;
        full |= members.size() >= 10;
        // Unlike the flags, this holds for every sect, so the problem is filed against the row
        // itself.
        if (others < 3)
            p.Add("Menpai", s.zid, "coverage",
                  "fewer than 3 members besides the head for the seat's encounters");
        long long iron = s["Tiekuang"].Int(), wood = s["Mucai"].Int(), grain = s["Shiwu"].Int();
        food |= grain >= 2000;
        // A sect with 3000 iron and 3000 wood sets both onePick and twoPicks, while one with 2500
        // of each sets only onePick.
        onePick |= iron >= 2500 && wood >= 2500;
        twoPicks |= iron >= 3000 && wood >= 3000;
        // Both stocks must lie in the same sect: 3010 iron in one and 2010 grain in another do not
        // count.
        raid |= iron >= 3010 && grain >= 2010;
        attack |= iron >= 2505 && wood >= 2505 && grain >= 2505;
        shane.insert(s["Shane"].Int());
    }
    if (!small) p.AddTable("Menpai", "coverage", "no sect with fewer than 5 members");
    if (!allPosts)
        p.AddTable("Menpai", "coverage", "no sect with 7 members besides the head to fill every office");
    if (!full) p.AddTable("Menpai", "coverage", "no sect with 10 members for a full attack");
    if (!food) p.AddTable("Menpai", "coverage", "no sect with 2000 food for training");
    if (!onePick || !twoPicks)
        p.AddTable("Menpai", "coverage", "no sect with 2500 and none with 3000 iron and wood");
    if (!raid) p.AddTable("Menpai", "coverage", "no sect with 3010 iron and 2010 food for the raid caps");
    if (!attack) p.AddTable("Menpai", "coverage", "no sect with 2505 of every stock for the attack caps");
    // Each value has to occur exactly; a sect with Shane 37 does not stand in for 36.
    for (long long v : {34, 35, 36, 65, 66})
        if (!shane.count(v))
            p.AddTable("Menpai", "coverage",
                       "no sect with Shane " + std::to_string(v) + " at an alignment edge");
}

// The grade is the position of the Pinzhi text in kPinzhi, which lets the checks below compare
// grades as numbers.
int Grade(const DbRow& r) { return MemberIndex(kPinzhi, r["Pinzhi"].Text()); }

// Only the part before the first bar is used: "16|3" looks up row 16 of Zhuangbei and returns its
// Type. An empty text, an unreadable number or an unknown id gives "None", whose route keys match
// none of the required ones.
std::string WeaponKind(const DbTables& t, const DbRow& r) {
    auto parts = SplitText(r["Wuqi"].Text(), '|');
    auto id = parts.empty() ? std::nullopt : ParseInt(parts[0]);
    const DbRow* w = id.has_value() ? t.Find("Zhuangbei", id.value()) : nullptr;
    return w ? (*w)["Type"].Text() : "None";
}

// One pass gathers what the persons cover between them, and the checks after it report each gap.
// Different rows may satisfy different conditions, so no single person has to fit them all.
void CheckPersonCoverage(const DbTables& t, DbProblems& p) {
    const auto& rows = t.Rows("Ren");
    if (rows.empty()) return;
    std::set<int> grades, nonHeadGrades;
    std::set<std::string> routes;
    bool healer = false, edgeWeapon = false, headQ3 = false, cap150 = false, cap30 = false;
    int middleLevels = 0;
    for (const auto& r : rows) {
        int g = Grade(r);
        bool head = r["IsZhangmen"].Int() == 1;
        grades.insert(g);
        if (!head) nonHeadGrades.insert(g);
        healer |= r["BaseYiliao"].Int() > 30;
        long long level = r["Exp"].Int();
        // Both ends of the range count, so levels 3 and 25 are in. Persons 203 and 204 are left
        // out whatever their level, and the check below needs two others.
        if (level >= 3 && level <= 25 && r.zid != 203 && r.zid != 204) ++middleLevels;
        edgeWeapon |= !head && r["Wuqi"].Text() == "16|3";
        headQ3 |= head && SplitText(r["Wuqi"].Text(), '|').back() == "3";
        // The two caps may come from different columns and different persons; one cell of each
        // value is enough.
        for (const char* c : {"BaseXiQuanUP", "BaseXiJianUP", "BaseXiDaoUP", "BaseXiQiUP"}) {
            cap150 |= r[c].Int() == 150;
            cap30 |= r[c].Int() == 30;
        }
        if (r["Menpai"].Text() == "None" && g >= 0 && g <= 6) {
            // The route keys a sect-less person gets from weapon line and grade.
            routes.insert(WeaponKind(t, r) + (g <= 3 ? "Di" : "Gao"));
            // These tiers split the grades differently from Di and Gao, so each person adds two
            // keys to the same set. A Jian wielder of grade 3 gives "JianDi" and "tier middle";
            // one of grade 4 gives "JianGao" and again "tier middle".
            routes.insert(g <= 2 ? "tier low" : g <= 4 ? "tier middle" : "tier high");
        }
    }
    for (int g = 0; g <= 6; ++g)
        if (!grades.count(g)) p.AddTable("Ren", "coverage", "no person of grade " + kPinzhi[g]);
    // Heads do not count here, and the top grade 6 is not asked for, though the loop above wants
    // it from someone.
    for (int g = 0; g <= 5; ++g)
        if (!nonHeadGrades.count(g))
            p.AddTable("Ren", "coverage", "no non-head of grade " + kPinzhi[g] + " for capture rewards");
    // Four lines times two tiers make eight keys, built just as the row loop builds them; a change
    // to either spelling must be made in both places.
    for (const char* line : {"Quan", "Jian", "Dao", "Qi"})
        for (const char* tier : {"Di", "Gao"})
            if (!routes.count(std::string(line) + tier))
                p.AddTable("Ren", "coverage", std::string("no sect-less person on the route ") + line + tier);
    for (const char* tier : {"tier low", "tier middle", "tier high"})
        if (!routes.count(tier))
            p.AddTable("Ren", "coverage", std::string("no sect-less person of the inner-skill ") + tier);
    if (!healer) p.AddTable("Ren", "coverage", "no healer with Yiliao above 30");
    if (middleLevels < 2)
        p.AddTable("Ren", "coverage", "fewer than two persons of level 3..25 for the challenge");
    if (!edgeWeapon || !headQ3)
        p.AddTable("Ren", "coverage", "no non-head with weapon 16|3 or no head with a quality-3 weapon");
    if (!cap150 || !cap30)
        p.AddTable("Ren", "coverage", "no person with an affinity cap cell of 150 and of 30");
}

void CheckItemCoverage(const DbTables& t, DbProblems& p) {
    if (t.Rows("Yao2").empty()) return;
    bool hpUp = false, mpUp = false, cure = false;
    std::set<std::string> qualities;
    for (const auto& r : t.Rows("Yao2")) {
        hpUp |= r["HpUP"].Int() > 0;
        mpUp |= r["MpUP"].Int() > 0;
        cure |= r["Jiedu"].Int() > 0;
        qualities.insert(r["Pinzhi"].Text());
    }
    if (!hpUp || !mpUp || !cure)
        p.AddTable("Yao2", "coverage", "no medicine raising each cap and none curing poison");
    for (const char* q : {"White", "Green", "Yellow", "Orange"})
        if (!qualities.count(q))
            p.AddTable("Yao2", "coverage", std::string("no medicine of the shop quality ") + q);
    // The set holds column names, not values, so a size of 4 means that each coefficient column is
    // positive in some row. One weapon may supply several.
    bool req = false, staff = false;
    std::set<std::string> coefficients;
    for (const auto& r : t.Rows("Zhuangbei")) {
        for (const char* c : {"QuanYQ", "JianYQ", "DaoYQ", "QiYQ"}) req |= r[c].Int() > 0;
        for (const char* c : {"QuanJC", "JianJC", "DaoJC", "QiJC"})
            if (r[c].Real() > 0) coefficients.insert(c);
        // Searching backwards from position 0 can only match at the start, so "G1" passes and "AG"
        // does not.
        staff |= r["MoxingS"].Text().rfind('G', 0) == 0;
    }
    if (!req || !staff || coefficients.size() < 4)
        p.AddTable("Zhuangbei", "coverage",
                   "weapons lack a requirement, a staff model or one of the four coefficients");
}

// The check functions are local to this file, so these static objects hand them over by pointer
// while they are constructed, before main uses anything. A new check needs its own registrar here.
DbRuleRegistrar c1("sect coverage", CheckSectCoverage);
DbRuleRegistrar c2("person coverage", CheckPersonCoverage);
DbRuleRegistrar c3("item coverage", CheckItemCoverage);

}  // namespace
}  // namespace testsupport
