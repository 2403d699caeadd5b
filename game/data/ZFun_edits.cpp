// Small edits of the saved world shared by the event runner, the outcome panel and the scenes:
// bag removals, the event record book, sect membership, and attribute tests and changes with
// the game's clamps.
#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"

namespace {
// Removes at most one entry, the last that matches: taking A out of A, B, A leaves A, B. Null
// slots are skipped and stay, and without a match the list is unchanged.
template <typename T, typename Key>
void RemoveLast(std::vector<Sp<T>>& list, Key key) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && key(**it)) {
            // A reverse iterator's base() points one element further on, so it is advanced first
            // to make base() name the matched element. The erase invalidates the loop's iterators,
            // which is why the function returns at once.
            list.erase(std::next(it).base());
            return;
        }
}
/// Adds, then clamps; computed wide so that no amount can overflow.
void Add(int& field, int amount, int lo, int hi) {
    // The clamp applies to the result, so a field that was already out of range is pulled in even
    // by an amount of 0. With limits 1 and 100, 98 + 5 ends at 100 and 3 - 10 at 1.
    long long v = static_cast<long long>(field) + amount;
    field = static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

// Matches by Zid, so the record passed in need not be the one in the list. The whole entry goes
// whatever its Count; BaoguoJianYao is the one that takes single units. The reference returned is
// the caller's own list, already changed.
std::vector<Sp<DYao>>& ZFun::KouChuYao(std::vector<Sp<DYao>>& list, const DYao& yao) {
    RemoveLast(list, [&](const DYao& y) { return y.Zid == yao.Zid; });
    return list;
}

std::vector<Sp<DZhuangbei>>& ZFun::KouChuZhuangbei(std::vector<Sp<DZhuangbei>>& list, const DZhuangbei& zb) {
    RemoveLast(list, [&](const DZhuangbei& w) { return w.Zid == zb.Zid; });
    return list;
}

std::vector<Sp<DTaskWupin>>& ZFun::KouChuTaskwupin(std::vector<Sp<DTaskWupin>>& list, const DTaskWupin& wp) {
    RemoveLast(list, [&](const DTaskWupin& w) { return w.Zid == wp.Zid; });
    return list;
}

// Compares JinengZid where the sibling methods compare Zid, so two entries with the same JinengZid
// are interchangeable here.
std::vector<Sp<DMiji>>& ZFun::KouChuMiji(std::vector<Sp<DMiji>>& list, const DMiji& miji) {
    RemoveLast(list, [&](const DMiji& m) { return m.JinengZid == miji.JinengZid; });
    return list;
}

// Takes one unit of a medicine from the bag and tells whether there was one. With two entries of
// the same id holding 5 and 1, the first call erases the later entry and the second lowers the 5
// to 4.
bool ZFun::BaoguoJianYao(int zid) {
    auto& bag = CunD::BaoguoYaoList;
    for (auto it = bag.rbegin(); it != bag.rend(); ++it) {
        if (!*it || (*it)->Zid != zid) continue;
        // A count of 1 or less removes the entry, so this method leaves no entry at zero.
        if ((*it)->Count <= 1)
            bag.erase(std::next(it).base());
        else
            (*it)->Count -= 1;
        return true;
    }
    return false;
}

// Main and ordinary events stay in the record book with their outcome. The other types lose their
// entry, so IsShijianDone answers false for them afterwards.
void ZFun::WanchengShijian(const Shijian& sj, bool finished) {
    if (sj.JQType == ZEJQType::Zhu || sj.JQType == ZEJQType::Yiban)
        CunD::ShijianZidDic.Set(sj.Zid, finished);
    else
        CunD::ShijianZidDic.Remove(sj.Zid);  // talk and fixed-spot events can happen again
}

// Writes the entry whatever the event's type, unlike WanchengShijian.
void ZFun::JiluShijian(int zid, bool finished) { CunD::ShijianZidDic.Set(zid, finished); }
bool ZFun::IsShijianDone(const Shijian& sj) { return IsShijianDone(sj.Zid); }
// Asks only whether the id is in the book: an event recorded with finished = false is done here
// but not by IsShijianWancheng.
bool ZFun::IsShijianDone(int zid) { return CunD::ShijianZidDic.ContainsKey(zid); }
bool ZFun::IsShijianWancheng(const Shijian& sj) { return IsShijianWancheng(sj.Zid); }
// Reads the stored outcome; an id that was never recorded counts as not finished.
bool ZFun::IsShijianWancheng(int zid) { return CunD::ShijianZidDic.GetOr(zid, false); }
bool ZFun::IsFinishZid(int zid) { return IsShijianWancheng(zid); }

void ZFun::ShijianAddNpcOB(const Shijian& sj, engine::GameObject* ob) {
    // Objects are gathered per event id, with no check for one that is already listed.
    LinS::DD().ShijianNPCOBDic[sj.Zid].push_back(engine::Ref<engine::GameObject>(ob));
}

// A sect keeps its members twice, as ids and as records, and both lists must lose the person
// together. Only the first matching id is erased, but every matching record. The person's own
// Menpai field is not touched, so the caller has to change that separately.
void ZFun::MenpaiRemoveRen(DMenpai& menpai, int zid) {
    auto& ids = menpai.RenZidList;
    if (auto it = std::find(ids.begin(), ids.end(), zid); it != ids.end()) ids.erase(it);
    auto& rens = menpai.RenList;
    rens.erase(
        std::remove_if(rens.begin(), rens.end(), [zid](const Sp<DRen>& r) { return r && r->Zid == zid; }),
        rens.end());
}

// Tests one attribute against a threshold. Sect and rank are codes without an order, so they are
// compared for equality and isDayu is ignored.
bool ZFun::IsRenSXOK(const DRen& ren, ZERenSX sx, int value, bool isDayu) {
    int have;
    switch (sx) {
        case ZERenSX::Menpai:
            return I(ren.Menpai) == value;
        case ZERenSX::Shenfen:
            return I(ren.Shenfen) == value;
        case ZERenSX::Daode:
            have = ren.Daode;
            break;
        case ZERenSX::Shengwang:
            have = ren.Shengwang;
            break;
        case ZERenSX::Zizhi:
            have = ren.Zizhi;
            break;
        case ZERenSX::Fuyuan:
            have = ren.Fuyuan;
            break;
        case ZERenSX::Exp:
            have = ren.Exp;
            break;
        case ZERenSX::HPUP:
            have = ren.HPUP;
            break;
        case ZERenSX::NeiliUP:
            have = ren.NeiliUP;
            break;
        case ZERenSX::Gong:
            have = ren.Gong;
            break;
        case ZERenSX::Fang:
            have = ren.Fang;
            break;
        case ZERenSX::Qing:
            have = ren.Qing;
            break;
        case ZERenSX::XiQuan:
            have = ren.XiQuan;
            break;
        case ZERenSX::XiJian:
            have = ren.XiJian;
            break;
        case ZERenSX::XiDao:
            have = ren.XiDao;
            break;
        // the record has no personality value: a personality condition has always tested XiQi
        case ZERenSX::Xingge:
        case ZERenSX::XiQi:
            have = ren.XiQi;
            break;
        case ZERenSX::Anqi:
            have = ren.Anqi;
            break;
        case ZERenSX::Yiliao:
            have = ren.Yiliao;
            break;
        case ZERenSX::Dushu:
            have = ren.Dushu;
            break;
        // An attribute without a case, such as XiQuanUP or Dazao, fails the condition in both
        // directions.
        default:
            return false;
    }
    // Both directions include the threshold: a value of 50 passes "at least 50" and "at most 50".
    return isDayu ? have >= value : have <= value;
}

// Applies one change and returns the same person, so that calls can be chained. For most
// attributes the amount is added and the result clamped to that attribute's range.
DRen& ZFun::GaiRenSX(DRen& ren, ZERenSX sx, int amount) {
    switch (sx) {
        case ZERenSX::Menpai:
            // For sect and rank the amount is the new value itself, not a difference. The member
            // lists of the sects are not updated here.
            ren.Menpai = static_cast<ZEMenpai>(amount);
            break;
        case ZERenSX::Shenfen:
            ren.Shenfen = static_cast<ZEShenfen>(amount);
            break;
        case ZERenSX::Daode:
            Add(ren.Daode, amount, 0, 100);
            break;
        case ZERenSX::Shengwang:
            Add(ren.Shengwang, amount, 0, 400);
            break;
        case ZERenSX::Zizhi:
            Add(ren.Zizhi, amount, 1, 100);
            break;
        case ZERenSX::Fuyuan:
            Add(ren.Fuyuan, amount, 1, 100);
            break;
        case ZERenSX::Exp:
            Add(ren.Exp, amount, 1, 250000);
            break;
        case ZERenSX::HPUP:
            // From here on the combat attributes change their Base field. IsRenSXOK reads HPUP,
            // Gong and the like, which this method leaves alone, so the change does not show there
            // through this call alone.
            Add(ren.BaseHPUP, amount, 100, 9000);
            break;
        case ZERenSX::NeiliUP:
            Add(ren.BaseNeiliUP, amount, 100, 9000);
            break;
        case ZERenSX::Gong:
            Add(ren.BaseGong, amount, 1, 300);
            break;
        case ZERenSX::Fang:
            Add(ren.BaseFang, amount, 1, 300);
            break;
        case ZERenSX::Qing:
            Add(ren.BaseQing, amount, 1, 300);
            break;
        case ZERenSX::XiQuan:
            Add(ren.BaseXiQuan, amount, 1, 300);
            break;
        case ZERenSX::XiJian:
            Add(ren.BaseXiJian, amount, 1, 300);
            break;
        case ZERenSX::XiDao:
            Add(ren.BaseXiDao, amount, 1, 300);
            break;
        case ZERenSX::XiQi:
            Add(ren.BaseXiQi, amount, 1, 300);
            break;
        case ZERenSX::XiQuanUP:
            Add(ren.BaseXiQuanUP, amount, 1, 300);
            break;
        case ZERenSX::XiJianUP:
            Add(ren.BaseXiJianUP, amount, 1, 300);
            break;
        case ZERenSX::XiQiUP:
            Add(ren.BaseXiQiUP, amount, 1, 300);
            break;
        case ZERenSX::XiDaoUP:
            Add(ren.BaseXiDaoUP, amount, 1, 300);
            break;
        case ZERenSX::Anqi:
            Add(ren.BaseAnqi, amount, 0, 100);
            break;
        case ZERenSX::Yiliao:
            Add(ren.BaseYiliao, amount, 0, 100);
            break;
        case ZERenSX::Dushu:
            Add(ren.BaseDushu, amount, 0, 100);
            break;
        // This and Dazao are kept in CunD, not in the person's record, so they change the same
        // shared value whichever person is passed.
        case ZERenSX::Xiuliandian: {
            long long v = static_cast<long long>(CunD::PiXiuliandian) + amount;
            // Zero is the floor and the largest int the ceiling, and the sum is formed in 64 bits
            // so that it cannot wrap before the clamp.
            CunD::PiXiuliandian = static_cast<int>(std::clamp<long long>(v, 0, INT32_MAX));
            break;
        }
        case ZERenSX::Dazao:
            Add(CunD::PiDazao, amount, 0, 100);
            break;
        // Attributes without a case, Xingge among them, leave everything as it was, with no log
        // entry.
        default:
            break;
    }
    return ren;
}

// The floor is 1 for every sect value, so a cost larger than the stock is not refused: Mucai 30
// with -50 ends at 1. A caller that must know whether the sect can pay has to compare before
// calling.
DMenpai& ZFun::GaiMenpaiSX(DMenpai& m, ZEMenpaiSX sx, int amount) {
    switch (sx) {
        case ZEMenpaiSX::Shane:
            Add(m.Shane, amount, 1, 100);
            break;
        case ZEMenpaiSX::Shengwang:
            Add(m.Shengwang, amount, 1, 400);
            break;
        case ZEMenpaiSX::Exp:
            Add(m.Exp, amount, 1, 250000);
            break;
        case ZEMenpaiSX::Tiekuang:
            Add(m.Tiekuang, amount, 1, 9999);
            break;
        case ZEMenpaiSX::Mucai:
            Add(m.Mucai, amount, 1, 9999);
            break;
        case ZEMenpaiSX::Shiwu:
            Add(m.Shiwu, amount, 1, 9999);
            break;
        case ZEMenpaiSX::Guanxi:
            Add(m.Guanxi, amount, 1, 100);
            break;
        default:
            break;
    }
    return m;
}
