// The rules of the event rows beyond their columns and references: kinds and the caches that
// keep them, month windows, the roads from scroll and dialogue to options, fights and outcomes,
// the participants that speakers and changes point at, the event ids the game looks up without
// a check, and the chains from one event to the next. Registered with the database validator,
// so the shipped-database test runs them; the tests below break one row at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/DbValidator.h"
#include "support/FixtureDb.h"

namespace testsupport {
namespace {

// Checks the event table Shijian by rules that look at several columns or rows at once. Each Check
// function walks the loaded tables and adds its findings to a shared DbProblems; the registrars
// near the end hand these functions to the database validator, which runs them along with its
// other rules. The small readers at the top turn cells into kinds, months, dialogue lines and
// participant counts, and the checks share them. The test then breaks the built database and
// compares the event findings. These four constants are the values that JQType may take.
constexpr long long kZhu = 0, kYiban = 1, kNpc = 2, kGuding = 3;

long long Kind(const DbRow& r) { return r["JQType"].Int(); }
// TimeI reads -1 when absent.
long long Month(const DbRow& r) { return r["TimeI"].Int(); }
// The preload drops main-plot rows with ids up to 11200.
bool Cached(const DbRow& r) { return !(Kind(r) == kZhu && r.zid <= 11200); }

struct Line {
    // Read in two ways by CheckParticipants: a number below the participant count is an index into
    // the participants, and a larger one is the id of a person in Ren.
    long long speaker = 0;
    std::string text;
};

// Lines that do not parse are reported by the reference rules; they are left out here.
std::vector<Line> Lines(const DbCell& cell) {
    std::vector<Line> lines;
    for (const auto& item : ListItems(cell)) {
        auto f = SplitText(item, '^');
        // Exactly two fields are wanted: '1^你^好' gives three and is left out. Callers therefore
        // see a cell with nothing but malformed lines as empty, and line indices count the parsed
        // lines only.
        if (f.size() != 2) continue;
        if (auto n = ParseInt(f[0])) lines.push_back({*n, f[1]});
    }
    return lines;
}

std::string Num(long long n) { return std::to_string(n); }

// Participants as the runner has them when the dialogue shows: the row's persons after the
// player, except where the event's set-up or the scene that hands the event out writes them.
size_t Participants(const DbRow& r) {
    // Built once, on the first call, and keyed by event id. The counts include the player, so a
    // group of 2 means the player and one other. An event whose set-up writes more or fewer
    // persons has to move to another group here, or the index checks will use the wrong limit.
    static const std::map<long long, size_t> written = [] {
        // by participant count: the talk encounters, the one-person encounter slots, the fixed
        // persons, sect heads and escort office, and the runner's own set-ups
        const std::vector<std::pair<size_t, std::vector<long long>>> groups = {
            {2, {10,    11,    12,    13,    14,    15,    16,    17,    18,    19,    20,    21,
                 22,    23,    24,    25,    26,    27,    28,    101,   1101,  201,   601,   2501,
                 2701,  2801,  3401,  2401,  1201,  1401,  1701,  1801,  1901,  2001,  3201,  1301,
                 1302,  80501, 80601, 81001, 81101, 81201, 81202, 81301, 81302, 11401, 12201, 12301,
                 12401, 12403, 12501, 12502, 12503, 12601, 12602, 12603, 80701, 80801, 80901, 81501}},
            {3, {301, 2601, 2901, 3101, 2101, 2201, 2301, 3301, 1501, 1601, 11501, 12101}},
            {4, {12102}},
            {5, {12402, 12504}},
        };
        std::map<long long, size_t> m;
        for (const auto& [n, ids] : groups)
            for (long long id : ids) m[id] = n;
        return m;
    }();
    // The table wins over the row: for a listed event NpcZidList is not looked at.
    auto it = written.find(r.zid);
    if (it != written.end()) return it->second;
    std::vector<std::string> bad;
    // The 1 is the player at index 0. Two listed persons give 3, so indices 0 to 2 are valid.
    // Items that are not numbers land in bad, which is dropped here.
    return 1 + IdList(r["NpcZidList"], &bad).size();
}

// The marker of the beginner-guide steps. It frees a row from the need for dialogue in CheckRoads,
// and CheckFixedEvents demands it for 90101 to 90111.
bool IsNewbie(const DbRow& r) { return r["IsInTask"].Int() == 99999; }

// ---- kinds, caches and windows ------------------------------------------------------------

void CheckKinds(const DbTables& t, DbProblems& p) {
    // The last main-plot month seen and the row it came from, carried across the loop. The month
    // rule thus depends on the order in which Rows delivers the events.
    long long lastMonth = 0, lastZid = 0;
    for (const auto& r : t.Rows("Shijian")) {
        long long kind = Kind(r);
        if (kind < 0 || kind > 3) {
            p.Add("Shijian", r.zid, "I-40", "JQType " + Num(kind) + " is not 0..3");
            // With an unknown kind the remaining rules have no meaning, so the row gets this one
            // finding.
            continue;
        }
        if (!Cached(r))
            p.Add("Shijian", r.zid, "I-28",
                  "a main-plot row with an id up to 11200 is dropped by the preload");
        // Main-plot rows without a month take no part in the ordering and do not reset it.
        if (kind == kZhu && Month(r) >= 1) {
            // Equal months are allowed, only a step back is reported: after 12301 in month 24,
            // event 12311 in month 20 fails.
            if (Month(r) < lastMonth)
                p.Add("Shijian", r.zid, "I-29",
                      "TimeI " + Num(Month(r)) + " comes after month " + Num(lastMonth) + " of " +
                          Num(lastZid) + ": the task book would never reach it in time");
            // Also taken over after a finding, so one early row does not condemn those behind it:
            // for months 24, 20, 22 only the 20 is reported.
            lastMonth = Month(r), lastZid = r.zid;
        }
        if (kind == kYiban) {
            if (Month(r) < 1) p.Add("Shijian", r.zid, "I-30", "a monthly event without a month (TimeI >= 1)");
            std::string scene = r["Scene"].Text();
            // Both tests are needed: the prefix shuts out real scenes that are not places, such as
            // Damap, and the name test shuts out a CJ name that does not exist.
            if (scene.rfind("CJ", 0) != 0 || !IsSceneName(scene))
                p.Add("Shijian", r.zid, "I-30", "Scene " + scene + " is not a place scene");
            int anchor = MemberIndex(kDidianType, r["DidianType"].Text());
            // Being a member of the enum is not enough: index 0 and indices above 13 are members
            // that a monthly event cannot use.
            if (anchor < 1 || anchor > 13)
                p.Add("Shijian", r.zid, "I-30",
                      "DidianType " + r["DidianType"].Text() + " is no anchor kind");
            std::vector<std::string> bad;
            auto persons = IdList(r["NpcZidList"], &bad);
            if (persons.empty()) p.Add("Shijian", r.zid, "I-30", "NpcZidList places nobody");
        }
        // From here on the rules hold for every valid kind, not just for monthly events.
        for (const auto& item : ListItems(r["PYQList"])) {
            auto f = SplitText(item, '^');
            static const std::set<std::string> never = {"Xingge",  "XiQuanUP",    "XiJianUP", "XiQiUP",
                                                        "XiDaoUP", "Xiuliandian", "Dazao",    "None"};
            // The first field is the attribute asked for. 'Xiuliandian^1^5' is reported whatever
            // its threshold, since the event could never start.
            if (!f.empty() && never.count(f[0]))
                p.Add("Shijian", r.zid, "I-36", "PYQList asks for " + f[0] + ", which never tests true");
        }
        // Any value counts, even 0: the column has to be NULL.
        if (!r["WPTaskwupin"].IsNull())
            p.Add("Shijian", r.zid, "I-37", "asks for a task item, which never enters the bag");
    }
}

// ---- the roads of one start -----------------------------------------------------------------

void CheckRoads(const DbTables& t, DbProblems& p) {
    // Talk encounters that may have an empty DuihuaS. The list is consulted for rows other than
    // main plot.
    static const std::set<long long> codeTalk = {10, 12, 13, 14, 17, 18, 28};
    // the scroll's end closes these by id; any other scroll must lead on by dialogue or scene
    static const std::set<long long> scrollEnd = {12312, 11201, 81601, 81602};
    // conditions the set-up decides, so the row must say what a refusal shows
    static const std::set<long long> codeCondition = {3101, 12301, 20,    21,    22,   24,
                                                      26,   27,    80701, 80801, 80901};
    // a refused founding shows only the notice, so that it stays open for a later try
    static const std::set<long long> noRefusalLines = {12311};
    for (const auto& r : t.Rows("Shijian")) {
        long long kind = Kind(r);
        auto lines = Lines(r["DuihuaS"]);
        auto noLines = Lines(r["NoDuihuaS"]);
        auto scroll = ListItems(r["XiaoguoList"]);
        auto options = ListItems(r["XuanzeS"]);
        std::string chufa = r["ZDChufaType"].Text();
        // The text None stands for no target scene.
        bool toScene = r["ToScene"].Text() != "None";

        if (kind == kZhu) {
            // A main-plot row can open with a scroll, a dialogue or a scene change, and at least
            // one of them must be there.
            if (scroll.empty() && lines.empty() && !toScene)
                p.Add("Shijian", r.zid, "I-31", "a main-plot row with no scroll, no dialogue and no ToScene");
            // A scroll needs something that follows it. The ids in scrollEnd are exempt because
            // their end is handled by id; CheckFixedEvents names the same four, so the two lists
            // must change together.
            if (!scroll.empty() && lines.empty() && !toScene && !scrollEnd.count(r.zid))
                p.Add("Shijian", r.zid, "I-31", "nothing closes its scroll: no dialogue, no ToScene");
        } else if (lines.empty() && !codeTalk.count(r.zid) && !IsNewbie(r)) {
            p.Add("Shijian", r.zid, "I-31", "no DuihuaS lines, so starting it shows nothing");
        }

        // True when something can refuse the event: an attribute condition, a required item or
        // amount above zero, a friendship, or a condition from the set-up. Setting WPYinliang to
        // 10 on event 11201 is enough to make it true, and the row then needs refusal lines.
        bool canFail = ListItems(r["PYQList"]).size() > 0 || r["WPYao"].Int() > 0 ||
                       r["WPZhuangbei"].Int() > 0 || r["WPTaskwupin"].Int() > 0 ||
                       r["WPYinliang"].Int() > 0 || r["WPJinyuan"].Int() > 0 || r["YQYouhaoRenI"].Int() > 0 ||
                       codeCondition.count(r.zid);
        // A refusal shows the NoDuihuaS lines; with ZDChufaType None they lead to the failure
        // outcome, with a fight they end there (the fight's loss is that event's failure).
        if (canFail && !noRefusalLines.count(r.zid) && noLines.empty())
            p.Add("Shijian", r.zid, "I-32", "its conditions can fail but it has no NoDuihuaS lines");
        if (r.zid == 12301 && scroll.empty())
            p.Add("Shijian", r.zid, "I-32",
                  "the master's test shows its refusal after the scroll: it needs scroll lines");

        // An absent value becomes -1, so that it stays apart from 0, which is the first line or
        // the first option.
        long long optionLine = r["JiaXuanzeIndex"].IsNull() ? -1 : r["JiaXuanzeIndex"].Int();
        long long trigger = r["ZDChufaXuanI"].IsNull() ? -1 : r["ZDChufaXuanI"].Int();
        // Indices start at 0: with 3 dialogue lines the last valid value is 2, and 3 is reported.
        // The cast keeps the comparison signed.
        if (optionLine >= 0 && optionLine >= (long long)lines.size())
            p.Add("Shijian", r.zid, "I-33",
                  "JiaXuanzeIndex " + Num(optionLine) + " is past the " + Num(lines.size()) +
                      " dialogue lines");
        // The option line and the options belong together. This test and the next one cover the
        // two ways in which one can stand without the other.
        if (optionLine >= 0 && options.empty())
            p.Add("Shijian", r.zid, "I-33", "an option line without XuanzeS");
        if (optionLine < 0 && !options.empty())
            p.Add("Shijian", r.zid, "I-33", "XuanzeS without an option line (JiaXuanzeIndex)");
        if (chufa == "Xuanxiang" && optionLine < 0)
            p.Add("Shijian", r.zid, "I-33", "Xuanxiang without an option line: the fight never starts");
        // The trigger is examined in two cases: a fight started by an option, and options without
        // a fight. With other values of ZDChufaType it is ignored. It counts options from 0, so 2
        // is valid only if there are at least three.
        if ((chufa == "Xuanxiang" || (chufa == "None" && !options.empty())) &&
            (trigger < 0 || trigger >= (long long)options.size()))
            p.Add("Shijian", r.zid, "I-33", "ZDChufaXuanI " + Num(trigger) + " names no option");
    }
}

// ---- participants: speakers, changes and friendships ---------------------------------------

void CheckParticipants(const DbTables& t, DbProblems& p) {
    for (const auto& r : t.Rows("Shijian")) {
        // The limit for every index below: valid ones run from 0, the player, to n - 1.
        size_t n = Participants(r);
        // Speakers have a second chance as ids in Ren. In event 19, with 2 participants, speaker 1
        // is the other participant, while 5000 is reported because no such person exists.
        for (const char* col : {"DuihuaS", "NoDuihuaS"})
            for (const auto& line : Lines(r[col]))
                if (line.speaker >= (long long)n && !t.Has("Ren", line.speaker))
                    p.Add("Shijian", r.zid, "I-34",
                          std::string(col) + " speaker " + Num(line.speaker) + " is neither one of the " +
                              Num(n) + " participants nor a person");
        for (const char* col : {"ZhengRenGai", "FuRenGai", "WeiRenGai"})
            for (const auto& item : ListItems(r[col])) {
                // Only the leading index is checked here. Unlike a speaker it cannot be a person's
                // id, so with 2 participants '2^Exp^1' fails. An item whose index is not a number
                // is passed over.
                auto f = SplitText(item, '^');
                auto who = f.empty() ? std::nullopt : ParseInt(f[0]);
                if (who && (*who < 0 || *who >= (long long)n))
                    p.Add("Shijian", r.zid, "I-35",
                          std::string(col) + " index " + Num(*who) + " is not one of the " + Num(n) +
                              " participants");
            }
        for (const char* col : {"ZhengYouhaoDuRenI", "FuYouhaoDuRenI"}) {
            long long who = r[col].Int();
            // There is no lower limit here: a negative value names nobody and is not reported.
            if (who >= (long long)n)
                p.Add("Shijian", r.zid, "I-35",
                      std::string(col) + " " + Num(who) + " is not one of the " + Num(n) + " participants");
        }
        for (const auto& item : ListItems(r["ZhengMenpaiGai"])) {
            auto f = SplitText(item, '^');
            auto sect = f.empty() ? std::nullopt : ParseInt(f[0]);
            // Sect 0 is accepted in this list, whereas the two single columns below start at 1.
            if (sect && (*sect < 0 || *sect > 16))
                p.Add("Shijian", r.zid, "I-35", "ZhengMenpaiGai sect " + Num(*sect) + " is not 0..16");
        }
        for (const char* col : {"ZhengMenpaiI", "FuMenpaiI"}) {
            // NULL means that no sect is concerned. A written 0 is not the same and is reported.
            if (r[col].IsNull()) continue;
            long long sect = r[col].Int();
            if (sect < 1 || sect > 16)
                p.Add("Shijian", r.zid, "I-35", std::string(col) + " " + Num(sect) + " is not 1..16");
        }
    }
}

// ---- ids the game looks up, their kinds and the chains ---------------------------------------

void CheckFixedEvents(const DbTables& t, DbProblems& p) {
    // Collects the ids that must exist and be kept by the preload. The later tests in this
    // function pass over a missing row in silence, which works because their ids are in this list
    // and have been reported once already.
    std::vector<long long> fixed;
    for (long long id = 10; id <= 28; ++id) fixed.push_back(id);
    // Kept as a list of its own because the ids are needed twice: here for existence, and further
    // down to require the Npc kind.
    const std::vector<long long> slots = {101,  1101, 201,  301,  601,  2501, 2601, 2701, 2801,
                                          2901, 3101, 3401, 2101, 2201, 2301, 2401, 3301, 1201,
                                          1401, 1501, 1601, 1701, 1801, 1901, 2001, 3201};
    fixed.insert(fixed.end(), slots.begin(), slots.end());
    for (long long id : {1301LL,  1302LL,  80101LL, 80102LL, 80201LL, 80301LL, 80401LL, 80501LL, 80601LL,
                         80701LL, 80801LL, 80901LL, 81001LL, 81101LL, 81201LL, 81202LL, 81301LL, 81302LL,
                         81401LL, 81402LL, 81501LL, 81601LL, 81602LL, 81701LL, 81801LL, 81901LL, 11201LL,
                         11401LL, 11501LL, 12101LL, 12102LL, 12201LL, 12301LL, 12311LL, 12312LL})
        fixed.push_back(id);
    for (long long id = 90101; id <= 90111; ++id) fixed.push_back(id);
    // the story rows the runner's set-up names (allies and extra manuals)
    for (long long id :
         {10101LL, 10501LL, 10601LL, 10901LL, 40101LL, 40102LL, 40401LL, 40403LL, 40502LL, 40503LL, 40601LL,
          40602LL, 40603LL, 40801LL, 40802LL, 40803LL, 40902LL, 41001LL, 41101LL, 41401LL, 41402LL, 41403LL})
        fixed.push_back(id);
    for (long long id : fixed) {
        const DbRow* r = t.Find("Shijian", id);
        if (!r) {
            // Reported for the table as a whole, since there is no row to attach it to.
            p.AddTable("Shijian", "I-39", "event " + Num(id) + " is missing");
        } else if (!Cached(*r)) {
            p.Add("Shijian", id, "I-39", "the game looks it up in the cache, which drops it");
        }
    }
    // Does nothing when the row is missing, so one deleted event does not produce two findings.
    auto kindIs = [&](long long id, long long kind, const char* why) {
        const DbRow* r = t.Find("Shijian", id);
        if (r && Kind(*r) != kind) p.Add("Shijian", id, "I-40", why);
    };
    for (long long id = 10; id <= 28; ++id) kindIs(id, kNpc, "a talk encounter must be of kind Npc");
    for (long long id : slots) kindIs(id, kNpc, "an encounter slot hands out an Npc event");
    kindIs(80102, kGuding, "the seclusion spot must be of kind Guding");
    // These four close by their scroll alone. They need main-plot kind, at least one scroll line
    // and no dialogue; a dialogue would run beside the ending that belongs to the scroll.
    for (long long id : {81601LL, 81602LL, 11201LL, 12312LL}) {
        const DbRow* r = t.Find("Shijian", id);
        if (!r) continue;
        kindIs(id, kZhu, "its scroll end runs only for a main-plot row");
        if (ListItems((*r)["XiaoguoList"]).empty()) p.Add("Shijian", id, "I-40", "needs scroll lines");
        if (!Lines((*r)["DuihuaS"]).empty())
            p.Add("Shijian", id, "I-40", "DuihuaS would start a dialogue beside the scroll's own end");
    }
    kindIs(12101, kZhu, "only a main-plot outcome loads ToScene after the tutorial fight");
    // The scene test is the one used for monthly events: a CJ prefix and a known name.
    if (const DbRow* r = t.Find("Shijian", 12101)) {
        std::string scene = (*r)["ToScene"].Text();
        if (scene.rfind("CJ", 0) != 0 || !IsSceneName(scene))
            p.Add("Shijian", 12101, "I-38", "the opening needs a place scene as ToScene, not " + scene);
    }
    if (const DbRow* r = t.Find("Shijian", 11201)) {
        const DbRow& d = *r;
        // The item columns must be NULL, so even a 0 counts as a requirement, while money, Jinyuan
        // and the friendship count from 1 upward. An amount of 10 gives two findings for event
        // 11201: this one, and the lack of refusal lines from CheckRoads.
        if (!ListItems(d["PYQList"]).empty() || !d["WPYao"].IsNull() || !d["WPZhuangbei"].IsNull() ||
            !d["WPTaskwupin"].IsNull() || d["WPYinliang"].Int() > 0 || d["WPJinyuan"].Int() > 0 ||
            d["YQYouhaoRenI"].Int() > 0)
            p.Add("Shijian", 11201, "I-40", "death has a requirement, so a refused death would never happen");
    }
    std::vector<long long> noMonth = {81601, 81602, 11201};
    for (long long id = 90101; id <= 90111; ++id) noMonth.push_back(id);
    for (long long id : noMonth)
        if (const DbRow* r = t.Find("Shijian", id); r && Month(*r) != -1)
            p.Add("Shijian", id, "I-40", "TimeI must be -1 (absent)");
    for (long long id = 90101; id <= 90111; ++id)
        if (const DbRow* r = t.Find("Shijian", id); r && !IsNewbie(*r))
            p.Add("Shijian", id, "I-39", "a beginner-guide step needs IsInTask 99999");
    // A month is harmless on another kind and a main-plot kind is harmless without a month; the
    // two together are the fault. Event 11401 with month 7 and kind 0 shows it.
    for (long long id : {11401LL, 81501LL, 81601LL, 81602LL, 81901LL, 81201LL, 81202LL, 81301LL, 81302LL})
        if (const DbRow* r = t.Find("Shijian", id); r && Kind(*r) == kZhu && Month(*r) >= 1)
            p.Add("Shijian", id, "I-41", "a recurring row would also be listed as main plot");

    // chained starts look the next event up by key
    static const std::vector<std::pair<long long, long long>> chains = {
        {10601, 10701}, {12101, 12102}, {12401, 12402}, {12402, 12403}, {12501, 12502},
        {12502, 12503}, {12503, 12504}, {12601, 12602}, {12602, 12603}, {12603, 12604},
        {10901, 11001}, {11001, 11101}, {12201, 11401}, {12311, 12312}};
    // Each pair is an event and the one it starts. A missing or dropped successor is reported on
    // the starting event, whose link breaks; a month of its own is reported on the successor,
    // where the value stands.
    for (const auto& [from, to] : chains) {
        // A chain that cannot begin needs no check of its next step.
        if (!t.Has("Shijian", from)) continue;
        const DbRow* r = t.Find("Shijian", to);
        if (!r)
            p.Add("Shijian", from, "chain", "starts event " + Num(to) + ", which is missing");
        else if (!Cached(*r))
            p.Add("Shijian", from, "chain", "starts event " + Num(to) + ", which the preload drops");
        else if (Month(*r) >= 1 && (Kind(*r) == kZhu || Kind(*r) == kYiban) && to != 11401)
            p.Add("Shijian", to, "chain", "a chained event with its own month is also offered on its own");
    }
}

// ---- the chain notes QianZid and HouZid (never read by the game, so they must not mislead) -----

void CheckChainNotes(const DbTables& t, DbProblems& p) {
    // Checked in one direction: a HouZid needs a matching QianZid, but a QianZid without a HouZid
    // pointing to it passes. If 12403 loses its QianZid, the finding names 12402.
    for (const auto& r : t.Rows("Shijian")) {
        long long next = r["HouZid"].Int();
        // Zero, a negative value or no value ends the chain.
        if (next <= 0) continue;
        const DbRow* n = t.Find("Shijian", next);
        // A missing successor and one that names another predecessor give the same message.
        if (!n || (*n)["QianZid"].Int() != r.zid)
            p.Add("Shijian", r.zid, "chain",
                  "HouZid " + Num(next) + " does not name this row as its QianZid");
    }
}

// ---- coverage of the monthly events ------------------------------------------------------------

void CheckMonthlyCoverage(const DbTables& t, DbProblems& p) {
    // An empty table would otherwise add six coverage findings, five bands and the overworld.
    if (t.Rows("Shijian").empty()) return;
    // the talent points of a monthly success come in five bands of months
    const std::vector<std::pair<long long, long long>> bands = {
        {1, 12}, {13, 24}, {25, 48}, {49, 72}, {73, 1 << 30}};
    for (const auto& band : bands) {
        // Plain variables, because before C++20 the lambda below could not capture structured
        // bindings.
        long long lo = band.first, hi = band.second;
        bool any = std::any_of(t.Rows("Shijian").begin(), t.Rows("Shijian").end(), [&](const DbRow& r) {
            // One monthly event anywhere in the band is enough. Deleting those after month 72
            // leaves the last band empty and is reported as months 73 and up.
            return Kind(r) == kYiban && Month(r) >= lo && Month(r) <= hi;
        });
        if (!any) p.AddTable("Shijian", "C", "no monthly event in months " + Num(lo) + "..");
    }
    // nothing in the place scenes opens the overworld; an event's ToScene is the way there
    bool overworld = std::any_of(t.Rows("Shijian").begin(), t.Rows("Shijian").end(),
                                 [](const DbRow& r) { return r["ToScene"].Text() == "Damap"; });
    if (!overworld) p.AddTable("Shijian", "C", "no event loads the overworld Damap");
}

// Objects at namespace scope, constructed without any call from the tests. A new check needs a
// line here to take part in validation.
DbRuleRegistrar e1("event kinds and months", CheckKinds);
DbRuleRegistrar e2("event roads", CheckRoads);
DbRuleRegistrar e3("event participants", CheckParticipants);
DbRuleRegistrar e4("fixed events and chains", CheckFixedEvents);
DbRuleRegistrar e5("monthly coverage", CheckMonthlyCoverage);
DbRuleRegistrar e6("chain notes", CheckChainNotes);

// Keeps row findings ('Shijian 101: ...') as well as table findings ('Shijian: ...'), in their
// order. A change to an event may also upset rules of other tables, and those lines are not the
// subject here.
std::vector<std::string> EventProblems(const std::vector<std::string>& all) {
    std::vector<std::string> events;
    for (const auto& line : all)
        if (line.rfind("Shijian", 0) == 0) events.push_back(line);
    return events;
}

// A case can expect findings from several checks, because one broken row often disturbs its
// neighbours: deleting 12604 breaks both the start from 12603 and the chain note that 12603
// carries.
TEST(ShijianRules, BrokenEventRowIsNamedWithItsRule) {
    struct Case {
        const char* change;
        std::vector<std::string> expected;  // every event problem the change makes
    } cases[] = {
        {"UPDATE Shijian SET JQType = 0 WHERE Zid = 10701;",
         {"Shijian 10601: chain: starts event 10701, which the preload drops",
          "Shijian 10701: I-28: a main-plot row with an id up to 11200 is dropped by the preload"}},
        {"UPDATE Shijian SET TimeI = 20 WHERE Zid = 12311;",
         {"Shijian 12311: I-29: TimeI 20 comes after month 24 of 12301: the task book would never reach it "
          "in time"}},
        {"UPDATE Shijian SET Scene = 'Damap', DidianType = 'NPC' WHERE Zid = 70001;",
         {"Shijian 70001: I-30: Scene Damap is not a place scene",
          "Shijian 70001: I-30: DidianType NPC is no anchor kind"}},
        {"UPDATE Shijian SET NoDuihuaS = NULL WHERE Zid = 80601;",
         {"Shijian 80601: I-32: its conditions can fail but it has no NoDuihuaS lines"}},
        {"UPDATE Shijian SET ZDChufaXuanI = 2 WHERE Zid = 101;",
         {"Shijian 101: I-33: ZDChufaXuanI 2 names no option"}},
        {"UPDATE Shijian SET JiaXuanzeIndex = 3 WHERE Zid = 101;",
         {"Shijian 101: I-33: JiaXuanzeIndex 3 is past the 3 dialogue lines"}},
        {"UPDATE Shijian SET DuihuaS = '5000^……' WHERE Zid = 19;",
         {"Shijian 19: I-34: DuihuaS speaker 5000 is neither one of the 2 participants nor a person"}},
        {"UPDATE Shijian SET ZhengRenGai = '2^Exp^1', ZhengYouhaoDuRenI = 2 WHERE Zid = 19;",
         {"Shijian 19: I-35: ZhengRenGai index 2 is not one of the 2 participants",
          "Shijian 19: I-35: ZhengYouhaoDuRenI 2 is not one of the 2 participants"}},
        {"UPDATE Shijian SET PYQList = 'Xiuliandian^1^5' WHERE Zid = 40403;",
         {"Shijian 40403: I-36: PYQList asks for Xiuliandian, which never tests true"}},
        {"UPDATE Shijian SET DuihuaS = '1^……' WHERE Zid = 11201;",
         {"Shijian 11201: I-40: DuihuaS would start a dialogue beside the scroll's own end"}},
        {"UPDATE Shijian SET WPYinliang = 10 WHERE Zid = 11201;",
         {"Shijian 11201: I-32: its conditions can fail but it has no NoDuihuaS lines",
          "Shijian 11201: I-40: death has a requirement, so a refused death would never happen"}},
        {"UPDATE Shijian SET JQType = 3 WHERE Zid = 1701;",
         {"Shijian 1701: I-40: an encounter slot hands out an Npc event"}},
        {"UPDATE Shijian SET TimeI = 7, JQType = 0 WHERE Zid = 11401;",
         {"Shijian 11401: I-41: a recurring row would also be listed as main plot"}},
        {"UPDATE Shijian SET TimeI = 30, JQType = 1, Scene = 'CJYangzhou', DidianType = 'Shijian' WHERE Zid "
         "= 12402;",
         {"Shijian 12402: chain: a chained event with its own month is also offered on its own"}},
        {"DELETE FROM Shijian WHERE Zid = 12604;",
         {"Shijian 12603: chain: starts event 12604, which is missing",
          "Shijian 12603: chain: HouZid 12604 does not name this row as its QianZid"}},
        {"DELETE FROM Shijian WHERE Zid = 81501;", {"Shijian: I-39: event 81501 is missing"}},
        {"UPDATE Shijian SET QianZid = NULL WHERE Zid = 12403;",
         {"Shijian 12402: chain: HouZid 12403 does not name this row as its QianZid"}},
        {"UPDATE Shijian SET ToScene = NULL WHERE ToScene = 'Damap';",
         {"Shijian: C: no event loads the overworld Damap"}},
        {"DELETE FROM Shijian WHERE JQType = 1 AND TimeI > 72;",
         {"Shijian: C: no monthly event in months 73.."}},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so every list shows the effect of its own change alone.
        auto db = FixtureDb::CopyOfBuilt(c.change);
        auto problems = EventProblems(ValidateDatabase(db->path()));
        // Both lists are sorted, so the order in which the checks run does not matter. Repeated
        // lines still count, and a finding reported twice fails the case.
        std::sort(problems.begin(), problems.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(problems, expected) << c.change;
    }
}

}  // namespace
}  // namespace testsupport
