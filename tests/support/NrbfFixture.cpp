/*
 * Builds the standard sample record and, through the Encoder and DumpGraph, the text dump of any
 * such record.
 */
#include "support/NrbfFixture.h"

#include "support/NrbfDump.h"

namespace nrbftest {

Chest MakeChest() {
    Chest c;
    c.Count = 42;
    // The smallest int has to be computed, because 2147483648 does not fit an int before the minus
    // applies.
    c.Negative = -2147483647 - 1;
    c.Ratio = 0.1f;
    c.Open = true;
    c.Label = "青城 label";
    c.Numbers = {1, 2, 3, 4, 5};
    auto jade = std::make_shared<Gem>(Gem{5, "Jade", 1.25f, Tint::Green, {9, 8}});
    auto ruby = std::make_shared<Gem>(Gem{6, "Ruby", -0.5f, Tint::Gold, {}});
    c.Gems = {jade, nullptr, ruby};
    c.GemById.Add(5, jade);
    c.GemById.Add(6, ruby);
    c.Tally.Add("alpha", 1);
    c.Tally.Add("", 2);
    c.ByTint.Add(Tint::Blue, 3);
    c.ByTint.Add(Tint::Red, 4);
    c.Rows.Add(1, {10, 11});
    c.Rows.Add(2, {});
    c.Main = Tint::Blue;
    c.Favourite = jade;
    c.Words = {"a", "", "长"};
    c.Tints = {Tint::Gold, Tint::Red};
    c.Stamp = engine::nrbf::DateTime::Make(637134336000000000LL, 2);
    c.Precise = 1.0 / 3.0;
    c.Big = -1234567890123LL;
    c.Inline = Gem{7, "Opal", 3.0f, Tint::Blue, {1}};
    return c;
}

std::string DumpOf(const Chest& c) {
    engine::nrbf::Graph g;
    engine::nrbf::Encoder e(g, TestSchema());
    // DumpGraph starts from g.root, so the encoded object must be set as root first.
    g.root = e.Encode(c).ref;
    return DumpGraph(g);
}

}  // namespace nrbftest
