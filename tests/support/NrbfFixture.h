#pragma once
// A small graph of records of every supported kind, for the save-format tests: ints, floats,
// bools, texts (plain ones, and ones that keep a null apart from ""), lists, maps with int, text
// and enumeration keys, an enumeration, a record shared from several places and a null.
#include <memory>
#include <string>
#include <vector>

#include "engine/Dic.h"
#include "engine/NrbfTyped.h"

namespace nrbftest {

enum class Tint { Red = 0, Green = 1, Blue = 2, Gold = 7 };
constexpr const char* SaveClass(Tint) { return "Tint"; }

struct Gem {
    static constexpr const char* kSaveClass = "Gem";
    int Id = 0;
    engine::Text Name;
    float Weight = 0;
    Tint Colour = Tint::Red;
    std::vector<int> Marks;
    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Weight", Weight);
        v("Colour", Colour);
        v("Marks", Marks);
    }
};

struct Chest {
    static constexpr const char* kSaveClass = "Chest";
    int Count = 0;
    int Negative = 0;
    float Ratio = 0;
    bool Open = false;
    std::string Label;
    std::string Empty;
    std::vector<int> Numbers;
    std::vector<std::shared_ptr<Gem>> Gems;
    engine::Dic<int, std::shared_ptr<Gem>> GemById;
    engine::Dic<std::string, int> Tally;
    engine::Dic<Tint, int> ByTint;
    engine::Dic<int, std::vector<int>> Rows;
    engine::Dic<int, int> NoEntries;
    Tint Main = Tint::Red;
    std::shared_ptr<Gem> Favourite;
    std::shared_ptr<Gem> Missing;
    std::vector<engine::Text> Words;
    std::vector<Tint> Tints;
    engine::nrbf::DateTime Stamp;
    double Precise = 0;
    int64_t Big = 0;
    Gem Inline;  ///< held by value: its own object, never shared
    template <class V>
    void Fields(V& v) {
        v("Count", Count);
        v("Negative", Negative);
        v("Ratio", Ratio);
        v("Open", Open);
        v("Label", Label);
        v("Empty", Empty);
        v("Numbers", Numbers);
        v("Gems", Gems);
        v("GemById", GemById);
        v("Tally", Tally);
        v("ByTint", ByTint);
        v("Rows", Rows);
        v("NoEntries", NoEntries);
        v("Main", Main);
        v("Favourite", Favourite);
        v("Missing", Missing);
        v("Words", Words);
        v("Tints", Tints);
        v("Stamp", Stamp);
        v("Precise", Precise);
        v("Big", Big);
        v("Inline", Inline);
    }
};

/// A record that can point at itself (for cycle tests).
struct Link {
    static constexpr const char* kSaveClass = "Link";
    int Id = 0;
    std::shared_ptr<Link> Next;
    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Next", Next);
    }
};

inline engine::nrbf::Schema TestSchema() {
    return {"Orvale.", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
}

/// The standard test graph: "Jade" is shared by Gems[0], GemById[5] and Favourite.
Chest MakeChest();
/// The text dump (NrbfDump.h) of the graph that c encodes to.
std::string DumpOf(const Chest& c);

}  // namespace nrbftest
