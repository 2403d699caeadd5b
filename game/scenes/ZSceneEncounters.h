#pragma once
// The encounter slots of the place scenes, by scene kind, as data: each row names its event, its
// base chance, the anchor kind it stands at, who is picked, the battle sides, the momentum and
// what else the row writes into the event. One procedure (RunSlot) runs any row.
#include <optional>
#include <vector>

#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "scenes/ZScene.h"

namespace encounters {

/// The wanderer of the arena wager (row 1601): always he, even when he stood already.
inline constexpr int kWanderer = 165;

/// How a person is picked.
enum class Pick {
    None,              ///< the row has no such person
    Identity,          ///< a person of the given identity
    Member,            ///< a member of the sect seat, by the player's experience band
    Near,              ///< anyone but the player, by the player's experience band
    HiddenNear,        ///< as Near, for the battle only: not shown, not excluded
    Outsider,          ///< anyone outside the sect seat, by the player's experience band
    Anyone,            ///< a uniformly drawn person
    AnyoneOfAll,       ///< up to three uniform draws from every person
    Admirer,           ///< above 50 on a draw the player's likeness, else a followed person or anyone
    Wanderer,          ///< person 165
    XiakeNotWanderer,  ///< a person of identity Xiake other than 165
};

struct Picker {
    Pick kind = Pick::None;
    ZEShenfen shenfen = ZEShenfen::None;  ///< Identity
    int follow = -1;                      ///< 0..99: on a draw at most this, a followed person first
};

/// One entry of a battle side.
struct Side {
    enum Who { First, Second, Hidden, Player, Robber, Person } who = First;
    int person = 0;        ///< Person: the id
    int drawAtMost = 100;  ///< Person: only when the row's one draw 0..99 is at most this
};

/// What a row writes into its event beyond the sides and the momentum.
enum class Extra {
    None,
    Medicine,       ///< success gives one medicine of a random id 1..8
    Beggar,         ///< no silver on success
    Admirer,        ///< the extra condition by the player's reputation
    NarrowPath,     ///< reputation +1 and a sect stock +2 on success, reputation -1 on failure
    FerryVendetta,  ///< practice points +1 and a sect stock +1 on success
    SchoolBout,     ///< experience and practice points on success, experience on failure
};

struct Row {
    enum Flag : unsigned {
        Repeatable = 1,  ///< may stand again in the same lay
        Single = 2,      ///< registered as a person with an event of his own
        Turned = 4,      ///< the first person turns to a random heading
        Beizhan = 8,     ///< the first person stands ready to fight
    };
    int id;
    int base;  ///< base chance: the slot is tried when a draw 0..99 is below base + budget / 10
    ZEDidianType kind;
    Picker first, second;
    std::vector<Side> enemy, own;  ///< empty: the event's side as it was handed out
    std::optional<ZEZhaoshi> qishi;
    int qishiZhi = 0;
    unsigned flags = 0;
    Extra extra = Extra::None;

    bool Has(Flag f) const { return (flags & f) != 0; }
};

/// The slots of one pass, in their order; none for kind None.
const std::vector<Row>& RowsOf(ZESceneType type);
/// Runs one slot; true when it placed its persons.
bool RunSlot(ZScene& z, ZScene::Lay& lay, const Row& row);
/// The sect seat's wooden-dummy trainees, after the slots of each pass.
void Trainees(ZScene& z, ZScene::Lay& lay);
/// A picked person, or -1.
int PickOne(ZScene& z, ZScene::Lay& lay, const Picker& p);
/// A copy of a person for a second place on one battle side, with skills, weapon and
/// medicines of its own.
Sp<DRen> FighterCopy(const DRen& src);

}  // namespace encounters
