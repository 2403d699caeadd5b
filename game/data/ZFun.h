#pragma once
// The game's rules and text library, one instance reached through ZFun::GO(). It holds the
// fixed rule tables (weapon actions, move-style buffs, extreme buffs); every other operation is
// stateless apart from what it reads and writes in CunD and LinS::DD(). Split by topic:
// ZFun.cpp (tables and move styles), ZFun_calendar.cpp, ZFun_records.cpp (records from the
// caches, list texts), ZFun_edits.cpp (world edits), ZFun_pickers.cpp, ZFun_formulas.cpp,
// ZFun_texts.cpp (names and colours), ZFun_names.cpp (person names), ZFun_utils.cpp.
#include <optional>
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DMenpai.h"
#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DTianfu.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"

struct Shijian;

using RenSXYaoqiu = TupleThree<ZERenSX, bool, int>;    ///< attribute, at-least flag, threshold
using RenSXGai = TupleThree<int, ZERenSX, int>;        ///< person index, attribute, amount
using MenpaiSXGai = TupleThree<int, ZEMenpaiSX, int>;  ///< sect number, attribute, amount
using DuihuaLine = TupleTwo<int, std::string>;         ///< speaker number, text

class ZFun {
  public:
    static ZFun& GO();
    ZFun();

    // ---- Rule tables (built by the constructor) ----
    engine::Dic<ZEWQType, std::vector<ZEDongzuo>> WuqiDongzuoPTDic;
    engine::Dic<ZEWQType, std::vector<ZEDongzuo>> WuqiTeshuPTDic;
    engine::Dic<ZEZhaoshi, std::vector<Sp<TupleTwo<ZEJueBuff, ZEPinzhi>>>> ZhaoshiToBuffQZ;
    std::vector<ZEJueBuff> JiJueBuffL;

    // ---- Move styles and buffs ----
    ZEJueBuff GetBuffFromZhaoshi(ZEZhaoshi zs, ZEPinzhi pz);
    std::vector<float> JSBuffJilvFromZhaoshi(ZEZhaoshi zs, ZEPinzhi pz);
    std::vector<ZEJueBuff> GetJNJueBuffL(const DJineng& jn);
    ZEJueBuff GetBuffFromZhaoshiAndPinzhi(ZEZhaoshi zhaoshi, ZEPinzhi pz);
    ZEZhaoshi GetKZZhaoshi(ZEZhaoshi zhaoshi);
    ZEZhaoshi GetXSZhaoshi(ZEZhaoshi zhaoshi);
    ZEZhaoshi JSXSZhaoshi(ZEZhaoshi zs);
    ZEZhaoshi GetXingge2From1(ZEZhaoshi zhaoshi);
    ZEZhaoshi GetSuijiZhaoshiPaichu(ZEZhaoshi paichu);
    void PAddQishi(ZEZhaoshi zs, int zhi);
    ZEDongzuo GetDongzuoFromWuqiType(bool isPutong, ZEWQType wuqiType);

    // ---- Calendar (of CunD::JHTime unless a day count is given) ----
    int GetTimeNian();
    int GetTimeYue();
    int GetTimeRi();
    int GetAllYue();
    int GetZhangI();
    int GetZhangPZI();
    std::string GetTimeString();
    std::string GetTimeString(int year, int month, int day);
    std::string TimeIToS(int dayCount);
    std::string TimeIToSNianyue(int dayCount);
    int GetTimeI(int year, int month, int day);
    int TimeFenCha(int nowMinute, int oldMinute);

    // ---- Records from the caches (null, logged, for an id the cache lacks) ----
    Sp<DZhuangbei> SCZhuangbei(int zid, ZEPinzhi pinzhi);
    Sp<DJineng> SCJieng(int zid, int level);
    Sp<DYao> SCYao(int zid);
    Sp<DTaskWupin> SCTaskWupin(int zid);
    Sp<DTianfu> SCTianfu(int zid);
    Sp<DMiji> SCMiji(int zid);
    /// The one shared event record with its run state reset; null when not cached.
    Sp<Shijian> SCShijian(int zid);
    std::string SCMiaoshu(const DZhuangbei& weapon);

    // ---- List texts ("|" between items, "^" between fields; see each for empty items) ----
    std::vector<Sp<DTianfu>> BQListFromS(const std::string& t);
    Sp<DZhuangbei> ZBFromS(const std::string& t);
    std::vector<Sp<DYao>> YaoFromS(const std::string& t);
    std::vector<Sp<DJineng>> JNListFromS(const std::string& t);
    std::optional<std::vector<Sp<RenSXYaoqiu>>> GetRenSXYaoqiuFromS(const std::string& t);
    std::optional<std::vector<Sp<DuihuaLine>>> GetDuihuaListFromS(const std::string& t);
    std::vector<std::string> GetXiaoguoListFromS(const std::string& t);
    std::optional<std::vector<std::string>> GetXuanzeListFromS(const std::string& t);
    std::optional<std::vector<Sp<DYao>>> GetYaoListFromS(const std::string& t);
    std::optional<std::vector<Sp<DZhuangbei>>> GetZhuangbeiListFromS(const std::string& t);
    std::optional<std::vector<Sp<DTaskWupin>>> GetTaskwupinListFromS(const std::string& t);
    std::optional<std::vector<Sp<DMiji>>> GetMijiListFromS(const std::string& t);
    std::optional<std::vector<Sp<RenSXGai>>> GetGaiSXFromS(const std::string& t);
    std::optional<std::vector<Sp<MenpaiSXGai>>> GetMenpaiSXFromS(const std::string& t);

    // ---- World edits ----
    std::vector<Sp<DYao>>& KouChuYao(std::vector<Sp<DYao>>& list, const DYao& yao);
    std::vector<Sp<DZhuangbei>>& KouChuZhuangbei(std::vector<Sp<DZhuangbei>>& list, const DZhuangbei& zb);
    std::vector<Sp<DTaskWupin>>& KouChuTaskwupin(std::vector<Sp<DTaskWupin>>& list, const DTaskWupin& wp);
    std::vector<Sp<DMiji>>& KouChuMiji(std::vector<Sp<DMiji>>& list, const DMiji& miji);
    bool BaoguoJianYao(int zid);
    void WanchengShijian(const Shijian& sj, bool finished);
    void JiluShijian(int zid, bool finished);
    bool IsShijianDone(const Shijian& sj);
    bool IsShijianDone(int zid);
    bool IsShijianWancheng(const Shijian& sj);
    bool IsShijianWancheng(int zid);
    bool IsFinishZid(int zid);
    void ShijianAddNpcOB(const Shijian& sj, engine::GameObject* ob);
    void MenpaiRemoveRen(DMenpai& menpai, int zid);
    bool IsRenSXOK(const DRen& ren, ZERenSX sx, int value, bool isDayu);
    DRen& GaiRenSX(DRen& ren, ZERenSX sx, int amount);
    DMenpai& GaiMenpaiSX(DMenpai& menpai, ZEMenpaiSX sx, int amount);

    // ---- Person pickers (ids; -1 means no person) ----
    int GetShenfenRenPaichuL(ZEShenfen shenfen, const std::vector<int>& paichu);
    int GetShenfenRenXuhao(ZEShenfen shenfen);
    Sp<DRen> GetShenfenRen(ZEShenfen shenfen);
    int GetExpShenfenRen(const DRen& ren, ZEShenfen shenfen);
    int GetExpRenListXuhao(const DRen& ren, const std::vector<int>& ids);
    int GetRenPaichuL(const std::vector<int>& paichu);
    int GetRenPaichuRenList(const std::vector<int>& ids, const std::vector<int>& paichu);
    int GetExpRenAndPaichuL(const DRen& ren, const std::vector<int>& ids, const std::vector<int>& paichu);
    int GetExpRenAndPaichuL(const DRen& ren, const std::vector<Sp<DRen>>& rens,
                            const std::vector<int>& paichu);
    int GetExpRenAndPaichuL(const DRen& ren, const std::vector<int>& paichu);
    std::vector<int> GetRenLFromLevel(int level, int k);
    std::vector<int> GetRenLFromLevel10(int level, int k);
    std::vector<int> GetListSuijiID(int n, int k);
    template <typename T>
    std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& e : list) {
            int at = engine::Random::Closed(0, static_cast<int>(out.size()));
            out.insert(out.begin() + at, e);
        }
        return out;
    }
    bool IsRenDeng(const DRen& a, const DRen& b);
    bool IsRenListDeng(const std::vector<Sp<DRen>>& a, const std::vector<Sp<DRen>>& b);
    int GetZidIntFromRenList(const std::vector<Sp<DRen>>& list);

    // ---- Formulas ----
    int GetLevelFromExp(int exp);
    int GetExpFromNextLevel(int nowLevel);
    float GetBiFromLevel(int CoL);
    int JSJnLevelFromPZAndLevel(int renL, ZEPinzhi jnPZ);
    int JSJinengLevelFromRen(int renL);
    int JNUpNeedExp(ZEPinzhi pinzhi, int toLevel);
    int JNYiwangExp(ZEPinzhi pinzhi);
    int JSJinengMG(const DJineng& jn);
    int JSTianfuJiage(ZEPinzhi pz);
    int JSJinengQishi(const DJineng& jn);
    int SkillNeedNeili(ZEPinzhi pinzhi, int leibie);
    int JinengTiaojian(ZEJNType jntype, ZEPinzhi pinzhi);
    int JSZhaojiaFromNeigong(ZEPinzhi pinzhi);
    int JSZhaojiaFromQingZhao(ZEPinzhi pinzhi);
    int JSRenZhanli(const DRen& ren);
    int JSRenJDZhanli(const DRen& ren);
    void JSMenpaiZhanli(DMenpai& menpai);
    ZEYouhao JSGuanxiZEFromYouhao(int gx);
    ZEYouhao JSGuanxiZE(int renZid);
    ZEZXType GetMenpaiZX(ZEMenpai mp);
    float DayHuifu(int yx);
    bool IsJNpeiWuqi(ZEJNType jn, ZEWQType wq);
    ZEJNType GetJNTypeFromWuqi(ZEWQType wqType);
    bool IsWaigong(const DJineng& jn);
    bool IsHaveDongzuo(ZEWQType CoT, ZEDongzuo CoD);
    bool IsDebuff(ZEJueBuff buff);
    /// The battle-state buff kinds: every value but Shenjing 0 and Qingling 6 is a debuff.
    bool IsDebuffZEBuff(int buff);

    // ---- Display texts and colours ----
    std::string GetMenpaiName(ZEMenpai menpai);
    /// The weapon of the sect's own style (the master's gift, a contest prize); 0 for none.
    static int MenpaiWuqiZid(ZEMenpai menpai);
    std::string GetMenpaiQishiS(ZEMenpai menpai);
    std::string GetMenpaiWuqiS(ZEMenpai menpai);
    std::string GetMenpaiSceneNameFromZE(ZEMenpai menpai);
    engine::Color GetMPColorQY(ZEMenpai menpai);
    std::string GetZhiwuName(ZEZhiwu zhiwu);
    std::string GetSceneName(const std::string& sceneS);
    std::string GetShenfenName(ZEShenfen shenfen);
    std::string GetShenfenNameOneZi(ZEShenfen shenfen);
    std::string GetJNTypeName(ZEJNType tp);
    std::string GetJNTypeNameOne(ZEJNType tp);
    engine::Color GetJNTypeColor(ZEJNType tp);
    std::string GetNameFromWuqi(ZEWQType wqType);
    std::string GetAITypeName(ZEAIType type);
    std::string GetZhaoshiName(ZEZhaoshi zhaoshi);
    engine::Color GetZhaoshiColor(ZEZhaoshi zhaoshi);
    std::string GetJueBuffName(ZEJueBuff buff);
    std::string GetJueBuffInfo(ZEJueBuff buff);
    std::string GetSFromPinzhi(ZEPinzhi pinzhi);
    engine::Color GetColorFromPinzhi(ZEPinzhi ComePingzhi, float CoTM);
    engine::Color GetColorFromLevel(int level);
    std::string GetGuanxiS(ZEYouhao yh);
    engine::Color GetGuanxiColor(ZEYouhao yh);
    std::string JSGuanxiS(int renZid);
    engine::Color GetTYColor(ZEColor ComeColor);
    std::string GetRenSXChinese(ZERenSX sx);
    std::string GetMenpaiSXChinese(ZEMenpaiSX sx);
    std::string DuiCheng(const DRen& ren);
    std::string NumberToChinese(int number);
    std::string GetShijianTimeIS(int timeI);
    /// "#RRGGBB" or "#RRGGBBAA"; false for any other text.
    static bool TryParseHtmlColor(const std::string& text, engine::Color& out);

    // ---- Person names ----
    std::string GetRenName(bool IsMan);

    // ---- Asset names and small utilities ----
    std::string GetZhuangbeiIconLujing(ZEWQType tp, ZEPinzhi pz);
    std::string GetPinzhiIconLujing(ZEPinzhi pz);
    std::string GetYinXiaoLujing(ZEWQType CoT);
    bool IsStringChinese(const std::string& CoS);
    bool IsStringZhengshu(const std::string& str);
    int GetBaifenFromF(float fd);
    std::string ShutoBiS(float shu);
    engine::Vec3 GetVInTwoV(engine::Vec3 FromV, engine::Vec3 ToV, float Juli);
    std::string JmS(int coi);
    int JmI(const std::string& cos);
    std::string JMAdd(const std::string& cos, int addI);
    void ClearZiOB(engine::GameObject* ComeTS);
    void CSLogRen(const DRen& ren);

  private:
    void PTDongzuo();
    void TSDongzuo();
    void SCZhaoshiToBuff();
};

/// Splits a list text at a separator; with skipEmpty, empty items are dropped.
std::vector<std::string> SplitListText(const std::string& t, char sep, bool skipEmpty);
/// Parses a whole text as a decimal integer (optional sign); false for anything else.
bool ParseDecimalInt(const std::string& t, int& out);
