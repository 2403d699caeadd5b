// The fighter side of the person actor: set-up with the battle state, actions by weapon kind,
// floating combat texts, the health bar, effects and the animation events that drive the battle.
#include <optional>

#include "data/FTexiao.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "persons/Services.h"
#include "persons/ZRen.h"

namespace {

using engine::Color;
using engine::FloatingText;
using Side = FloatingText::Side;

// the engine's standard colours the battle texts use
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDamage{1, 0.19607843f, 0.19607843f, 1};
constexpr Color kEnemyOutline{0.4117647f, 0.05882353f, 0.05882353f, 1};

// interface flourishes: never from the game's source, so a text can never change a battle
int Closed(int a, int b) { return engine::Random::Ui().NextInt(a, b); }
float Spread() { return engine::Random::Ui().NextFloat(1.2f, 3.0f); }
Side LeftOrRight(Side left, Side right) { return Closed(0, 1) == 0 ? left : right; }

Color QualityColour(ZEPinzhi pz) { return ZFun::GO().GetColorFromPinzhi(pz, 1); }

}  // namespace

// ---- Set-up ----

void ZRen::ZInit(const Sp<DRen>& ren, ZERenType renType, int fightNum, bool isJiasu) {
    setTitle(false);
    isInFight = true;
    _Atr = gameObject()->GetComponent<engine::Animator>();
    Ren = ren;
    // Without a person only the kind and the number are stored. The weapon kind, the health bar
    // and the effect lists are not touched, and HPBar() does nothing later because Ren is null.
    if (!ren) {
        engine::Log::Warn("ZRen: fighter {} set up without a person", fightNum);
        MeRenType = renType;
        FightNum = fightNum;
        return;
    }
    // The weapon kind chooses the clips in DongzuoOf. A person without a weapon gets None, for
    // which the normal and special attacks have no action, so DZTypeDo falls back to timed
    // reports.
    WuqiType = ren->Wuqi ? ren->Wuqi->Type : ZEWQType::None;
    _isPlayer = ren->IsPlayer;
    buildFigure(false);
    _CapsuleCollider = gameObject()->GetComponent<engine::Collider>();
    MeRenType = renType;
    FightNum = fightNum;

    // Clearing and refilling gives every move from Zheng to Sha an entry of 0, whatever an earlier
    // battle left. The loop walks the enum's numbers, so a new move must lie between those two to
    // be included.
    ZhaoshiDic.Clear();
    for (int z = I(ZEZhaoshi::Zheng); z <= I(ZEZhaoshi::Sha); ++z)
        ZhaoshiDic.Set(static_cast<ZEZhaoshi>(z), 0);

    if (auto* bar = HealthBar.get()) {
        bar->name = ren->Name;
        bar->nameFontSize = 9;
        bar->showValue = false;
        bar->maxValue = ren->HPUP;
        bar->value = ren->HP;
        bar->faceCamera = true;
    }

    // The player and those on his side are outlined in blue, everyone else in dark red.
    OutlineColor(ren->IsPlayer || ren->IsPSide ? ZFun::GO().GetTYColor(ZEColor::Blue) : kEnemyOutline);
    // Triple speed shortens the clips to a third. DZTypeDo hands the same speed to the fallback
    // routine, so figures with and without clips keep the same pace.
    if (auto* atr = _Atr.get()) atr->speed = isJiasu ? 3.0f : 1.0f;
    // Assigned rather than added, so a value from an earlier battle does not carry over: Fang
    // starts at 300, the other types at 0.
    ren->FightChouhenI = ren->AIType == ZEAIType::Fang ? 300 : 0;

    // Only in a boss fight, and only on the player's side, does the role show as an aura: Fang and
    // Yi have one each, and other types leave the path null and attach nothing.
    if (LinS::DD().IsBossFight && (ren->IsPlayer || ren->IsPSide)) {
        const char* aura = ren->AIType == ZEAIType::Fang ? "FTX/Gongneng/BossFT"
                           : ren->AIType == ZEAIType::Yi ? "FTX/Gongneng/BossFN"
                                                         : nullptr;
        if (aura)
            if (auto* fx = attachEffect(aura)) fx->localScale = {0.5f, 0.5f, 0.5f};
    }

    // The lists are emptied because the loop below appends: a second set-up of the same actor
    // would otherwise list each effect twice. Three of them are only emptied here, not filled.
    F_Buff_TexiaoL.clear();
    F_DeBuff_TexiaoL.clear();
    F_G_AddShanghaiL.clear();
    F_Heng_TexiaoL.clear();
    F_HH_AddFangL.clear();
    F_NA_QishiL.clear();
    F_Heng_TexiaoZidL.clear();
    F_Buff_TexiaoZidL.clear();
    F_DeBuff_TexiaoZidL.clear();
    // every known skill counts, equipped or not
    auto& ft = FTexiao::GO();
    for (auto& jn : ren->AllJinengList) {
        if (!jn) continue;
        for (auto& tx : jn->TexiaoL) {
            if (!tx) continue;
            // The effect is recomputed with a weight from its skill's quality and level before it
            // is sorted in, and this happens for every type, including those the switch does not
            // list.
            ft.ReTexiao(*tx, ft.JSJinengQuanzhong(I(jn->Pinzhi), jn->Level));
            // Each listed type fills two lists in step, the effects and their Zids, so the same
            // index means the same effect in both. Whoever adds to or removes from one must do so
            // in the other.
            switch (tx->Type) {
                case ZETexiaoType::Heng:
                    F_Heng_TexiaoL.push_back(tx);
                    F_Heng_TexiaoZidL.push_back(tx->Zid);
                    break;
                case ZETexiaoType::Buff:
                    F_Buff_TexiaoL.push_back(tx);
                    F_Buff_TexiaoZidL.push_back(tx->Zid);
                    break;
                case ZETexiaoType::Debuff:
                    F_DeBuff_TexiaoL.push_back(tx);
                    F_DeBuff_TexiaoZidL.push_back(tx->Zid);
                    break;
                default:
                    break;
            }
        }
    }
}

// ---- Actions ----

ZEDongzuo ZRen::DongzuoOf(ZEDZType dzType) const {
    // None is the answer for anything the switches do not match, such as an attack with no weapon
    // kind. DZTypeDo then sets no action and FightClipLength returns 0.
    ZEDongzuo d = ZEDongzuo::None;
    switch (dzType) {
        case ZEDZType::Zhanli:
            d = ZEDongzuo::Zhanli;
            break;
        case ZEDZType::Pao:
            d = ZEDongzuo::Pao;
            break;
        case ZEDZType::Beizhan:
            d = ZEDongzuo::Beizhan;
            break;
        case ZEDZType::Shouji:
            d = ZEDongzuo::Shouji;
            break;
        case ZEDZType::Shifa:
            d = ZEDongzuo::Yiliao;
            break;
        case ZEDZType::Fanji:
            d = ZEDongzuo::Fanji;
            break;
        case ZEDZType::Putong:
            // The normal attack depends on the weapon: Dao gives Kan, for example, and the Texing
            // attack below gives TT8 for the same weapon.
            switch (WuqiType) {
                case ZEWQType::Quan:
                    d = ZEDongzuo::Beng;
                    break;
                case ZEWQType::Jian:
                    d = ZEDongzuo::Ci;
                    break;
                case ZEWQType::Dao:
                    d = ZEDongzuo::Kan;
                    break;
                case ZEWQType::Qi:
                    d = ZEDongzuo::Pi;
                    break;
                default:
                    break;
            }
            break;
        case ZEDZType::Texing:
            switch (WuqiType) {
                case ZEWQType::Quan:
                    d = ZEDongzuo::TT5;
                    break;
                case ZEWQType::Jian:
                    d = ZEDongzuo::TT2;
                    break;
                case ZEWQType::Dao:
                    d = ZEDongzuo::TT8;
                    break;
                case ZEWQType::Qi:
                    d = ZEDongzuo::TT7;
                    break;
                default:
                    break;
            }
            break;
    }
    return d;
}

// Starts the action for a kind. The fallback is armed before the animator is checked, because a
// figure with no animator or controller leaves at that check and would otherwise report nothing.
void ZRen::DZTypeDo(ZEDZType dzType) {
    // The acting fighter's attack or cast must report its hit frame and its end, or the battle
    // would wait for them for ever: a figure without a clip for it (no weapon kind, no animation
    // set) reports them after the stand-in clips' lengths.
    const bool acts = dzType == ZEDZType::Shifa || dzType == ZEDZType::Putong || dzType == ZEDZType::Texing;
    if (isInFight && acts && FightClipLength(dzType) <= 0) {
        const engine::Animator* atr = _Atr.get();
        // The speed is a divisor in the routine, so a missing animator or a speed of 0 becomes 1.
        // It is read once here; a later change of speed does not alter waits already begun.
        StartRoutine(IEFallbackDongzuo(atr && atr->speed > 0 ? atr->speed : 1.0f));
    }
    engine::Animator* atr = _Atr.get();
    if (!atr || !atr->HasController()) return;
    ZEDongzuo d = DongzuoOf(dzType);
    if (d != ZEDongzuo::None) DZDo(d);
}

// Stands in for the two animation events in their order, hit then end. The second wait is only the
// difference, so the end comes kFallbackEnd / speed after the start, not after the hit.
engine::Routine ZRen::IEFallbackDongzuo(float speed) {
    co_await engine::WaitSeconds(kFallbackHit / speed);
    GJPutong();
    co_await engine::WaitSeconds((kFallbackEnd - kFallbackHit) / speed);
    DongzuoOver();
}

// Looked up anew at each call and null when no battle is registered, which is why each caller
// tests it first.
IFightHH* ZRen::battle() const { return engine::Services::Get<IFightHH>(); }

// Reached from the clip event of this name or from the fallback routine. The battle hears of it
// only while this fighter is the one acting, so a late report from another figure cannot move the
// turn on.
void ZRen::GJPutong() {
    if (IFightHH* f = battle(); f && f->IsNowXingdong(this)) f->JieshouGJPutong();
}

void ZRen::DongzuoOver() {
    if (IFightHH* f = battle(); f && f->IsNowXingdong(this)) f->JieshouDongzuoOver();
}

// Gives the action's length in seconds at animator speed 1; the animator's own speed is not
// counted in. 0 means the clip cannot time the action, and DZTypeDo takes that as the sign to use
// its fallback.
float ZRen::FightClipLength(ZEDZType dzType) const {
    const engine::Animator* atr = _Atr.get();
    const engine::AnimatorController* c = atr ? atr->controller() : nullptr;
    if (!c) return 0;
    ZEDongzuo d = DongzuoOf(dzType);
    if (d == ZEDongzuo::None) return 0;
    // the action states are named by their triggers, as DZDo sets them
    const int code = I(d);
    // Three naming rules: Zhang is the exception "TZhangPT", TT1 to TT12 are used as they are, and
    // the rest get a T in front, so Kan becomes "TKan". The range test needs the TT values to stay
    // together in the enum.
    std::string state = d == ZEDongzuo::Zhang ? "TZhangPT"
                        : code >= I(ZEDongzuo::TT1) && code <= I(ZEDongzuo::TT12)
                            ? std::string(EnumName(d))
                            : "T" + std::string(EnumName(d));
    for (const auto& st : c->states) {
        if (st.name != state) continue;
        auto clip = engine::AnimationLibrary::GO().Clip(st.clip);
        // The first state with the name decides; a missing clip ends the search instead of trying
        // further states.
        if (!clip) return 0;
        bool hit = false, end = false;
        for (const auto& e : clip->events) {
            hit = hit || e.name == "GJPutong";
            end = end || e.name == "DongzuoOver";
        }
        // an action is timed by its clip only when the clip reports both its hit and its end
        return hit && end ? clip->length / (st.speed > 0 ? st.speed : 1.0f) : 0.0f;
    }
    return 0;
}

// ---- Health bar and effects ----

void ZRen::HPBar() {
    if (Ren) HPBar(Ren->HP);
}

// Changes only what the bar shows; Ren->HP stays as it is, so a caller may show a value that
// differs from the record.
void ZRen::HPBar(int hp) {
    if (auto* bar = HealthBar.get()) bar->value = hp;
}

// The effect becomes a child of the figure and so moves with it. The result may be null, as the
// set-up's aura code allows for.
engine::GameObject* ZRen::attachEffect(const std::string& path) {
    // the effect keeps the local position its resource gives it
    return engine::Resources::GO().Instantiate(path, gameObject());
}

void ZRen::AddFTX(const std::string& CoZKey) { attachEffect(LinS::DD().FTXFight + CoZKey); }

// ---- Floating texts ----

void ZRen::gaiHudT(int n) {
    // Passes n to the battle, then keeps the number the battle holds afterwards. text() stamps
    // hudT_ on each new text, so this must run before text(). Without a battle the last number
    // stays in use.
    IFightHH* f = battle();
    if (!f) return;
    f->GaiHudT(n);
    hudT_ = f->HudTNum;
}

std::string ZRen::skillLook() const {
    IFightHH* f = battle();
    return f ? f->JinengNameLook : std::string();
}

// Makes the common base of every text: words, colour, size, template number and a start point 2
// units above the figure. Callers set only the motion fields they need; the others keep the
// defaults of FloatingText.
FloatingText ZRen::text(const std::string& s, Color c, int size) const {
    FloatingText t;
    t.text = s;
    t.color = c;
    t.size = size;
    t.templateNum = hudT_;
    if (auto* ob = gameObject()) t.origin = ob->position() + engine::Vec3{0, 2, 0};
    return t;
}

void ZRen::show(FloatingText t) {
    engine::FloatingTextRoot* root = HUDRoot.get();
    if (!root) {
        // a scene without its own root still shows the texts somewhere defined
        engine::GameObject* ob = engine::GameObject::Find("HUDRoot");
        if (!ob) ob = engine::GameObject::Create("HUDRoot");
        root = ob->GetComponent<engine::FloatingTextRoot>();
        if (!root) root = ob->AddComponent<engine::FloatingTextRoot>();
        // Kept for later calls, so the search and creation above run again only if this reference
        // no longer holds a root.
        HUDRoot = root;
    }
    root->Show(std::move(t));
}

namespace {

// Like the other helpers here, this changes the text in place and returns the same object, so a
// call can stand inside show() or, as for damage numbers, have its result ignored.
FloatingText& Damage(FloatingText& t) {
    t.speed = static_cast<float>(Closed(1, 2));
    t.acceleration = -1;
    t.spread = Spread();
    t.offset = -0.4f;
    t.side = LeftOrRight(Side::LeftDown, Side::RightDown);
    return t;
}

FloatingText& Qishi(FloatingText& t, float offset) {
    t.side = Side::Up;
    t.offset = offset;
    t.speed = 7;
    t.acceleration = 0.5f;
    t.spread = 2;
    t.delay = 0.5f;
    t.horizontalAnim = true;
    return t;
}

FloatingText& Shang(FloatingText& t, float delay) {
    t.speed = static_cast<float>(Closed(10, 19));
    t.acceleration = 1;
    t.spread = Spread();
    t.side = Side::Up;
    t.offset = 0.2f;
    t.animSpeed = 0.5f;
    t.delay = delay;
    t.fadeSpeed = 400;
    return t;
}

FloatingText& Skill(FloatingText& t, const std::string& look) {
    t.speed = static_cast<float>(Closed(10, 19));
    t.acceleration = 1;
    t.offset = 0.4f;
    t.spread = Spread();
    t.side = Side::Right;
    t.fadeSpeed = 500;
    t.delay = 3;
    t.look = look;
    t.horizontalAnim = true;
    return t;
}

FloatingText& QishiJN(FloatingText& t, Side side, float offset) {
    t.side = side;
    t.speed = 3;
    t.acceleration = 0.5f;
    t.offset = offset;
    t.spread = 2;
    t.delay = 2;
    t.fadeSpeed = 400;
    t.horizontalAnim = true;
    return t;
}

}  // namespace

// What distinguishes the three XFShow overloads. They fill it by position, so a field that is
// moved or added here means changing all three initialisers.
struct ZRen::XFStyle {
    int numberSize;               ///< size of the damage and heal numbers
    bool numbersWait;             ///< the numbers wait 2 s before they rise
    std::optional<Color> colour;  ///< colour of the words; none: each kind its own
    float shangDelay;             ///< how long a hit word waits
    bool xuliKinds;               ///< the momentum-skill and special-effect words are shown
};

// Common body of the XFShow overloads: the type chooses wording, template and motion, and the
// style supplies the differences. Nothing is shown for a destroyed actor, whose position could not
// be read.
void ZRen::xfShow(ZEXFTType type, const std::string& cos, const XFStyle& st) {
    if (IsDestroyed() || !gameObject()) return;
    const std::string look = skillLook();
    // A colour in the style overrides the kind's own, but for the words only; damage and heal
    // numbers keep their red and green.
    auto words = [&](Color own) { return st.colour.value_or(own); };
    switch (type) {
        case ZEXFTType::ShuShanghai: {
            gaiHudT(3);
            auto t = text("- " + cos, kDamage, st.numberSize);
            Damage(t);
            // Set after Damage(), which leaves the delay alone, so the order matters only if that
            // helper ever sets one.
            if (st.numbersWait) t.delay = 2;
            show(t);
            break;
        }
        case ZEXFTType::ShuAdd: {
            gaiHudT(3);
            auto t = text("+ " + cos, kGreen, st.numberSize);
            if (st.numbersWait) t.delay = 2;
            t.offset = -0.4f;
            show(t);
            break;
        }
        case ZEXFTType::TQishi: {
            gaiHudT(1);
            auto t = text(cos, words(kCyan), 20);
            show(Qishi(t, -0.1f));
            break;
        }
        case ZEXFTType::TShang: {
            gaiHudT(1);
            auto t = text(cos, words(kYellow), 20);
            show(Shang(t, st.shangDelay));
            break;
        }
        case ZEXFTType::TBuff: {
            gaiHudT(1);
            auto t = text(cos, words(kYellow), 20);
            show(Qishi(t, 0.6f));
            break;
        }
        case ZEXFTType::TSkill: {
            // No gaiHudT here, unlike the other kinds: the text carries the template number left
            // by the last call that set one. Its appearance comes from the battle's look name
            // instead.
            auto t = text(cos, words(kWhite), 40);
            show(Skill(t, look));
            break;
        }
        case ZEXFTType::TQishiJN: {
            // Only the overload taking a Color turns these two kinds on; through the other two the
            // call ends here with no text.
            if (!st.xuliKinds) break;
            gaiHudT(1);
            auto t = text(cos, words(kWhite), 30);
            show(QishiJN(t, Side::Up, -0.1f));
            break;
        }
        case ZEXFTType::TTexiao: {
            if (!st.xuliKinds) break;
            gaiHudT(1);
            auto t = text(cos, words(kWhite), 30);
            show(QishiJN(t, Side::Right, 0.6f));
            break;
        }
        default:
            break;
    }
}

void ZRen::XFShow(ZEXFTType type, const std::string& cos, bool isBaoji) {
    // a critical hit's numbers are three times the size; the words keep their kind's colour
    xfShow(type, cos, {isBaoji ? 30 : 10, false, std::nullopt, 2, false});
}

// The only overload whose numbers wait 2 s, and its hit words wait 1 s instead of 2.
void ZRen::XFShow(ZEXFTType type, const std::string& cos, Color cc) {
    xfShow(type, cos, {10, true, cc, 1, true});
}

void ZRen::XFShow(ZEXFTType type, const std::string& cos, ZEPinzhi pz) {
    xfShow(type, cos, {10, false, QualityColour(pz), 2, false});
}

void ZRen::ShowT(ZETFangshi fangshi, int num, int zhenshi, int shanei, int shati) {
    if (IsDestroyed() || !gameObject()) return;
    std::string s;
    Color c = kRed;
    int size = 40;
    bool damage = false;
    switch (fangshi) {
        case ZETFangshi::Shang:
        case ZETFangshi::Shangbao:
            damage = true;
            s = (fangshi == ZETFangshi::Shang ? " - " : " 暴击 - ") + std::to_string(num);
            // Each extra part is added only when above zero: num 120 with zhenshi 15 and the
            // others 0 reads " - 120 R 15".
            if (zhenshi > 0) s += " R " + std::to_string(zhenshi);
            if (shanei > 0) s += " N " + std::to_string(shanei);
            if (shati > 0) s += " T " + std::to_string(shati);
            size = fangshi == ZETFangshi::Shang ? 40 : 50;
            break;
        case ZETFangshi::Add:
            s = "+" + std::to_string(num);
            c = kGreen;
            break;
        case ZETFangshi::AddBao:
            s = "暴击 +" + std::to_string(num);
            c = kGreen;
            size = 50;
            break;
        default:
            // Leaves before gaiHudT, so an unknown kind does not touch the battle's template
            // number.
            return;
    }
    gaiHudT(1);
    auto t = text(s, c, size);
    t.offset = -0.1f;
    // Only damage flies off to a random lower side; heals keep the default speed and direction.
    if (damage) {
        t.speed = static_cast<float>(Closed(10, 19));
        t.side = LeftOrRight(Side::LeftDown, Side::RightDown);
    }
    show(t);
}

void ZRen::ShowT(const std::string& jinengName, ZEPinzhi pinzhi) {
    if (IsDestroyed() || !gameObject()) return;
    gaiHudT(1);
    auto t = text(jinengName, QualityColour(pinzhi), 40);
    t.speed = static_cast<float>(Closed(5, 9));
    t.acceleration = 1;
    t.spread = Spread();
    t.side = Side::Up;
    t.offset = -0.1f;
    t.animSpeed = 0.5f;
    t.delay = 3;
    t.fadeSpeed = 20;
    show(t);
}

void ZRen::ShowT(const std::string& duihuaS) {
    if (IsDestroyed() || !gameObject()) return;
    gaiHudT(1);
    auto t = text(duihuaS, kWhite, 40);
    t.speed = 5;
    t.acceleration = 1;
    t.spread = Spread();
    t.side = Side::Up;
    t.offset = -1;
    t.animSpeed = 1;
    t.delay = 5;
    t.fadeSpeed = 20;
    t.horizontalAnim = true;
    show(t);
}

namespace {
// Shared by ShowT and ShowTXuli, which differ only in the offset, -0.1 against 0.3.
FloatingText& Small(FloatingText& t, float offset) {
    t.speed = static_cast<float>(Closed(1, 2));
    t.acceleration = 1;
    t.offset = offset;
    t.animSpeed = 1;
    t.delay = 2;
    t.fadeSpeed = 20;
    t.side = LeftOrRight(Side::LeftUp, Side::RightUp);
    return t;
}
}  // namespace

void ZRen::ShowT(const std::string& ss, Color cc, int size) {
    if (IsDestroyed() || !gameObject()) return;
    gaiHudT(1);
    auto t = text(ss, cc, size);
    show(Small(t, -0.1f));
}

void ZRen::ShowTXuli(const std::string& ss, Color cc, int size) {
    if (IsDestroyed() || !gameObject()) return;
    gaiHudT(1);
    auto t = text(ss, cc, size);
    show(Small(t, 0.3f));
}

void ZRen::ShowTJineng(const std::string& jinengName, ZEPinzhi pinzhi) {
    if (IsDestroyed() || !gameObject()) return;
    gaiHudT(2);
    // The size varies from call to call, unlike the fixed 40 of the ShowT that also takes a skill
    // name and quality.
    auto t = text(jinengName, QualityColour(pinzhi), Closed(40, 59));
    t.speed = static_cast<float>(Closed(3, 6));
    t.acceleration = 1;
    t.spread = Spread();
    t.side = Side::Up;
    t.offset = -0.1f;
    t.animSpeed = 0.5f;
    t.delay = 4;
    t.fadeSpeed = 10;
    show(t);
}
