#pragma once
// One row of the online ranking, as last received.
#include <string>

struct DRank {
    int UserId = 0;
    int Mingci = 0;  ///< place in the list
    std::string Name;
    int TianfuDian = 0;
    int QYValue = 0;
    int YYFen = 0;
    std::string FightS;  ///< the online person text

    static constexpr const char* kSaveClass = "DRank";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("Mingci", Mingci);
        v("Name", Name);
        v("TianfuDian", TianfuDian);
        v("QYValue", QYValue);
        v("YYFen", YYFen);
        v("FightS", FightS);
    }
};
