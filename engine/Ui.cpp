/*
 * Works out where UI objects sit on the logical screen and holds the rules by which controls
 * change value and report it. Every area comes from a walk up the tree in areaOf, recomputed on
 * each request: the parent's area first, then the parent's layout group or the object's own rect,
 * then a scroll offset. The player's actions ask WhyNotUsable first and then go through the same
 * private setters as code does, which store the new value before any handler runs. Toggles and
 * their group call each other, so the order of steps there matters. The makers at the end assemble
 * ready-made controls from these components.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr UiArea kScreen{0, 0, kUiScreenWidth, kUiScreenHeight};

UiArea areaOf(const GameObject* obj, bool withScroll);

// The area of a rect inside a parent area, before any layout group or scroll offset.
UiArea placeIn(const UiRect& r, const UiArea& pa) {
    // Anchors are fractions of the parent, so the area is the anchors' span plus sizeDelta, hung
    // from the pivot. A rect filled with margin 10 in a 200 x 100 parent at (0, 0) spans 200 x
    // 100, shrinks by 20 to 180 x 80, has its pivot at (100, 50) and so starts at (10, 10).
    float axMin = pa.x + r.anchorMin.x * pa.w, axMax = pa.x + r.anchorMax.x * pa.w;
    float ayMin = pa.y + r.anchorMin.y * pa.h, ayMax = pa.y + r.anchorMax.y * pa.h;
    float w = (axMax - axMin) + r.sizeDelta.x, h = (ayMax - ayMin) + r.sizeDelta.y;
    float px = axMin + (axMax - axMin) * r.pivot.x + r.anchoredPosition.x;
    float py = ayMin + (ayMax - ayMin) * r.pivot.y + r.anchoredPosition.y;
    return {px - r.pivot.x * w, py - r.pivot.y * h, w, h};
}

// Recurses towards the root, so a move of any ancestor shows at once. `withScroll` concerns only
// this object's own offset; ancestors are always taken with theirs.
UiArea areaOf(const GameObject* obj, bool withScroll) {
    if (!obj) return kScreen;
    const GameObject* p = obj->parent();
    // A canvas below another object also starts again from the full screen, whatever lies above
    // it.
    if (!p || obj->GetComponent<UiCanvas>()) return kScreen;
    UiArea a;
    auto* lg = p->GetComponent<UiLayoutGroup>();
    // An enabled group on the parent takes over from the child's rect: anchors, pivot and
    // anchoredPosition no longer count, only sizeDelta does.
    if (lg && lg->enabled()) {
        a = lg->ChildArea(obj);
    } else if (auto* r = obj->GetComponent<UiRect>()) {
        a = placeIn(*r, areaOf(p, true));
    } else {
        a = areaOf(p, true);
    }
    if (withScroll)
        if (auto* sv = p->GetComponent<UiScrollView>(); sv && sv->content.get() == obj) {
            // Only the scroll view's own content object is shifted. Everything below it follows
            // because its area is built on this one.
            Vec2 off = sv->ContentOffset();
            a.x += off.x;
            a.y += off.y;
        }
    return a;
}

// Name of the highest hidden object from `obj` up (the one whose switch hides it).
std::string hiddenBy(const GameObject* obj) {
    // The walk does not stop at the first hidden object, so the last one stored is the nearest to
    // the root. Showing a lower one alone would not bring `obj` back.
    const GameObject* top = nullptr;
    for (const GameObject* o = obj; o; o = o->parent())
        if (!o->activeSelf()) top = o;
    return top ? top->Path() : obj->Path();
}

// NaN fails both comparisons and comes back as NaN, which is why the setters that use this turn
// NaN away beforehand.
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

// ---- rects and layout ----

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    // With both anchors on one point their span is zero, so sizeDelta is the full size.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::Fill(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {-2 * margin, -2 * margin};
}

UiArea UiRect::ScreenArea() const { return areaOf(gameObject(), true); }

// A scroll offset moves an area without resizing it, so the size is the same at any scroll
// position. Under a layout group it is the size the group gives.
Vec2 UiRect::Size() const {
    UiArea a = ScreenArea();
    return {a.w, a.h};
}

UiArea UiAreaOf(const GameObject* obj) { return areaOf(obj, true); }

// The nearest canvas wins, and the object itself counts.
GameObject* UiCanvasOf(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (o->GetComponent<UiCanvas>()) return const_cast<GameObject*>(o);
    return nullptr;
}

// Walks the siblings up to `child`, moving a cursor past each shown one. In a column with its top
// at 500, padding 10, spacing 4 and children 40 high, the cursor starts at 490, the first child
// gets y 450, the cursor moves to 446 and the second gets y 406.
UiArea UiLayoutGroup::ChildArea(const GameObject* child) const {
    UiArea a = areaOf(gameObject(), true);
    bool vertical = axis == Axis::Vertical;
    float cursor = vertical ? a.top() - padding : a.x + padding;
    for (auto& ch : gameObject()->children()) {
        auto* r = ch->GetComponent<UiRect>();
        Vec2 size = r ? r->sizeDelta : Vec2{};
        float along = vertical ? size.y : size.x;
        // Tested before the hidden check, so a hidden child still gets the place it would take if
        // shown.
        if (ch.get() == child) {
            if (vertical) {
                float w = expandCross ? a.w - 2 * padding : size.x;
                return {a.x + padding, cursor - along, w, along};
            }
            float h = expandCross ? a.h - 2 * padding : size.y;
            return {cursor, a.top() - padding - h, along, h};
        }
        if (!ch->activeSelf() || ch->IsDestroyed()) continue;  // hidden children take no room
        cursor += vertical ? -(along + spacing) : (along + spacing);
    }
    // Reached only when `child` is not among the children; the answer is then the group's whole
    // area.
    return a;
}

// Skips the same children as ChildArea, so the two agree. Three shown children of 40 with spacing
// 4 and padding 10 need 20 + 120 + 8 = 148; with none shown, the padding alone remains. A child
// without a rect adds no length but still counts for spacing.
float UiLayoutGroup::ContentLength() const {
    float total = 2 * padding;
    int n = 0;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeSelf() || ch->IsDestroyed()) continue;
        auto* r = ch->GetComponent<UiRect>();
        Vec2 size = r ? r->sizeDelta : Vec2{};
        total += axis == Axis::Vertical ? size.y : size.x;
        ++n;
    }
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    return total;
}

float UiEffectiveAlpha(const GameObject* obj) {
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<UiGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups flag included.
        if (!g || !g->enabled()) continue;
        a *= g->alpha;
        // Checked after the multiplication, so the group that cuts off its parents still applies
        // its own alpha.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

// ---- selectables ----

bool UiSelectable::IsInteractable() const {
    // Looks at neither visibility nor blocksRaycasts, so this can be true while WhyNotUsable still
    // gives a reason.
    if (!interactable) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        auto* g = o->GetComponent<UiGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

// Returns the first reason found, so the order decides which one the player or script reads.
// Destruction is tested before anything on the object is used.
std::string UiSelectable::WhyNotUsable() const {
    const GameObject* obj = gameObject();
    if (IsDestroyed() || !obj || obj->IsDestroyed()) return "is destroyed";
    if (!obj->activeInHierarchy()) {
        std::string by = hiddenBy(obj);
        // hiddenBy returns the object's own path when no ancestor above it is switched off, and
        // then there is no other object to name.
        return by == obj->Path() ? "is hidden" : "is hidden (" + by + " is not shown)";
    }
    if (!enabled()) return "is switched off";
    if (!interactable) return "is not interactable";
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<UiGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return "is not interactable (transparency group on " + o->Path() + ")";
        if (!g->blocksRaycasts)
            return "takes no clicks (transparency group on " + o->Path() + " lets them through)";
        if (g->ignoreParentGroups) break;
    }
    return {};
}

std::string UiButton::Click() {
    // The reason is fixed before the handlers run, so a handler that hides the button does not
    // turn an accepted click into a refusal.
    std::string why = WhyNotUsable();
    if (why.empty()) onClick.Invoke();
    return why;
}

// ---- toggles ----

void UiToggle::set(bool on, bool notify) {
    // Besides saving work, this ends the recursion when a group or a handler sets a toggle to the
    // value it already has.
    if (isOn_ == on) return;
    // Stored before the group is asked. When another toggle is then switched off, AnyTogglesOn
    // already sees this one on and lets it go.
    isOn_ = on;
    UiToggleGroup* g = group_.get();
    // The group's rule holds only while both group and toggle are active; otherwise the value
    // changes on its own.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be all off keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    // Sends the stored value, not the requested one, because the group may have put it back to on.
    if (notify) onValueChanged.Invoke(isOn_);
}

void UiToggle::setIsOn(bool on) { set(on, true); }
void UiToggle::SetIsOnWithoutNotify(bool on) { set(on, false); }

std::string UiToggle::Click() {
    std::string why = WhyNotUsable();
    if (why.empty()) setIsOn(!isOn_);
    return why;
}

// The old group is left first, so the toggle is never a member of two. A toggle that arrives
// already on wins over the members, which are switched off and report it. Null only detaches.
void UiToggle::setGroup(UiToggleGroup* g) {
    if (auto* old = group_.get()) old->leave(this);
    group_ = Ref<UiToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->join(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void UiToggle::OnEnable() {
    if (auto* g = group_.get()) {
        // Joining comes back with every showing, and a toggle keeps its value while hidden. One
        // that was on when hidden therefore switches off whichever was chosen meanwhile.
        g->join(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void UiToggle::OnDisable() {
    if (auto* g = group_.get()) g->leave(this);
}

// Leaving again after OnDisable finds no entry to remove, so the repeat does no harm.
void UiToggle::OnDestroy() { OnDisable(); }

void UiToggle::OnCloned(const CloneMap& map) {
    // This re-points the reference but does not join. Membership comes only from OnEnable or
    // setGroup.
    map.Remap(group_);
    onValueChanged.Remap(map);
}

void UiToggleGroup::join(UiToggle* t) {
    for (auto& m : members_)
        if (m.get() == t) return;
    members_.emplace_back(t);
}

void UiToggleGroup::leave(UiToggle* t) {
    // Also drops entries whose toggle is gone, so the list does not keep them for good.
    std::erase_if(members_, [t](const Ref<UiToggle>& m) { return !m || m.get() == t; });
}

// Returns a separate list, so handlers that make toggles join or leave do not disturb a caller's
// loop over it.
std::vector<UiToggle*> UiToggleGroup::Toggles() const {
    std::vector<UiToggle*> out;
    for (auto& m : members_)
        if (UiToggle* t = m.get()) out.push_back(t);
    return out;
}

bool UiToggleGroup::AnyTogglesOn() const {
    for (auto* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
    std::vector<UiToggle*> out;
    for (auto* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

// Without the temporary switch, UiToggle::set would turn the last toggle back on. Handlers run
// while allowSwitchOff is true, and the group may stay with none on until ensureValidState runs
// again.
void UiToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;  // each may go off, even the last one
    for (auto* t : Toggles()) t->set(false, notify);
    allowSwitchOff = keep;
}

void UiToggleGroup::NotifyToggleOn(UiToggle* toggle, bool notify) {
    for (auto* t : Toggles())
        if (t != toggle) t->set(false, notify);
}

void UiToggleGroup::Start() {
    // Before this, OnEnable skips the check; afterwards each enabling repeats it.
    started_ = true;
    ensureValidState();
}

void UiToggleGroup::ensureValidState() {
    // If none is on and that is not allowed, the first to join goes on. If several are on, the
    // earliest to join stays: with A off, B and C on, C goes off.
    auto list = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !list.empty()) list[0]->setIsOn(true);
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

// ---- slider ----

float UiSlider::clamp(float v) const {
    float c = v;
    if (c < min_)
        c = min_;
    else if (c > max_)
        c = max_;
    // Rounding follows the limits: in 0..10, 2.5 becomes 2 and 3.5 becomes 4.
    if (whole_) c = std::nearbyint(c);  // to nearest, halves to even
    return c;
}

void UiSlider::set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warn("slider {}: not a number, value kept", gameObject() ? gameObject()->Path() : "?");
        return;
    }
    float c = clamp(v);
    // Compared after clamping, so dragging further past an end the slider already rests on reports
    // nothing.
    if (c == value_) return;
    value_ = c;
    if (notify) onValueChanged.Invoke(c);
}

void UiSlider::setValue(float v) { set(v, true); }
void UiSlider::SetValueWithoutNotify(float v) { set(v, false); }

void UiSlider::setMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = v;
    set(value_, true);
}

void UiSlider::setMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = v;
    set(value_, true);
}

void UiSlider::setWholeNumbers(bool on) {
    if (on == whole_) return;
    // Stored first, because the clamp that follows reads it. Turning it on may round the value and
    // report that; turning it off leaves the value alone.
    whole_ = on;
    set(value_, true);
}

float UiSlider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (min_ == max_) return 0;
    return clamp01((value_ - min_) / (max_ - min_));
}

void UiSlider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // The result passes through the clamp, so it need not read back the same: 0.25 on a
    // whole-number slider of 10..20 gives 12.5, stored as 12, which reads back as 0.2.
    setValue(min_ + (max_ - min_) * clamp01(t));
}

std::string UiSlider::Drag(float v) {
    std::string why = WhyNotUsable();
    if (why.empty()) setValue(v);
    return why;
}

// ---- input field ----

std::string UiInputField::clean(const std::string& t) const {
    // The limit comes last so that dropped characters do not use it up: a single-line field with
    // limit 3 turns "ab", a line break and "cd" into "abc". Erasing single bytes is possible
    // because these characters never occur inside a multi-byte UTF-8 sequence.
    std::string s = utf8::Sanitize(t);
    std::erase_if(
        s, [this](char c) { return c == '\0' || (!multiLine && (c == '\n' || c == '\r' || c == '\t')); });
    if (limit_ > 0) s = utf8::Truncate(s, static_cast<size_t>(limit_));
    return s;
}

void UiInputField::set(const std::string& t, bool notify) {
    std::string c = clean(t);
    // Compared after cleaning, so input that differs only in dropped characters or beyond the
    // limit is no change.
    if (c == text_) return;
    text_ = c;
    if (notify) onValueChanged.Invoke(c);  // a copy: a handler may set the text again
}

void UiInputField::setText(const std::string& t) { set(t, true); }
void UiInputField::SetTextWithoutNotify(const std::string& t) { set(t, false); }

void UiInputField::setCharacterLimit(int n) {
    // Negative limits count as none. Text cut here is not reported to onValueChanged.
    limit_ = std::max(0, n);
    if (limit_ > 0) text_ = utf8::Truncate(text_, static_cast<size_t>(limit_));
}

std::string UiInputField::Type(const std::string& t) {
    std::string why = WhyNotUsable();
    if (!why.empty()) return why;
    set(t, true);
    // Read after the change handlers, so a correction they made is what end-edit receives. The
    // copy stays steady if an end-edit handler sets the text again. End-edit runs even when the
    // text did not change.
    std::string done = text_;
    onEndEdit.Invoke(done);
    return {};
}

// ---- scroll view ----

void UiScrollView::setNormalizedPosition(Vec2 p) {
    if (std::isnan(p.x) || std::isnan(p.y)) return;
    Vec2 c{clamp01(p.x), clamp01(p.y)};
    if (c == pos_) return;
    pos_ = c;
    onValueChanged.Invoke(c);
}

Vec2 UiScrollView::ContentSize() const {
    GameObject* c = content.get();
    if (!c) return {};
    // Must be asked without scroll: the offset depends on this size, so including it would call
    // ContentOffset again without end.
    UiArea a = areaOf(c, false);
    Vec2 size{a.w, a.h};
    if (auto* lg = c->GetComponent<UiLayoutGroup>(); lg && lg->enabled()) {
        // Only the group's own axis can grow; the other keeps the rect's size.
        if (lg->axis == UiLayoutGroup::Axis::Vertical)
            size.y = std::max(size.y, lg->ContentLength());
        else
            size.x = std::max(size.x, lg->ContentLength());
    }
    return size;
}

Vec2 UiScrollView::ContentOffset() const {
    GameObject* c = content.get();
    if (!c) return {};
    UiArea view = areaOf(gameObject(), true);
    Vec2 size = ContentSize();
    Vec2 off;
    // The content rests against the top-left of the view; scrolling reveals what overflows.
    if (horizontal) off.x = -std::max(0.0f, size.x - view.w) * pos_.x;
    // Position 1 is the top, so the shift grows as it falls: content 500 high in a view of 300
    // overflows by 200 and moves up 0, 100 and 200 at positions 1, 0.5 and 0. Content that fits
    // does not move.
    if (vertical) off.y = std::max(0.0f, size.y - view.h) * (1 - pos_.y);
    return off;
}

// ---- immediate labels ----

namespace {
// The one list shared by Draw and Current, created on first use.
std::vector<UiLabel>& labels() {
    static std::vector<UiLabel> l;
    return l;
}
}  // namespace

void UiLabels::Draw(const UiArea& rect, const std::string& text, int fontSize, TextAlign alignment,
                    Color color) {
    int64_t now = Time::frameCount();
    auto& l = labels();
    std::erase_if(l, [now](const UiLabel& x) { return x.frame != now; });  // last frame's are done
    l.push_back({rect, text, fontSize, alignment, color, now});
}

std::vector<UiLabel> UiLabels::Current() {
    int64_t now = Time::frameCount();
    std::vector<UiLabel> out;
    // Filtered here too, because old labels are removed only by Draw and remain when nothing was
    // drawn this frame.
    for (auto& x : labels())
        if (x.frame == now) out.push_back(x);
    return out;
}

// ---- makers ----

namespace ui {

GameObject* Canvas(const std::string& name, int sortOrder) {
    auto* o = GameObject::Create(name);
    o->AddComponent<UiCanvas>()->sortOrder = sortOrder;
    // areaOf answers for a canvas before it reads any rect, so changing this one does not alter
    // the area.
    o->AddComponent<UiRect>()->Fill();
    return o;
}

GameObject* Node(const std::string& name, GameObject* parent, const Place& p) {
    auto* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<UiRect>();
    // With `fill` set, the anchor, position and size in `p` are ignored.
    if (p.fill)
        r->Fill(p.margin);
    else
        r->Place(p.anchor, p.position, p.size);
    return o;
}

UiImage* Image(const std::string& name, GameObject* parent, const Place& p, Color color,
               const std::string& sprite) {
    auto* img = Node(name, parent, p)->AddComponent<UiImage>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

UiText* Text(const std::string& name, GameObject* parent, const Place& p, const std::string& text,
             int fontSize, TextAlign align) {
    auto* t = Node(name, parent, p)->AddComponent<UiText>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

UiButton* Button(const std::string& name, GameObject* parent, const Place& p, const std::string& label) {
    auto* o = Node(name, parent, p);
    o->AddComponent<UiImage>()->color = Color::Rgb255(70, 62, 52);
    auto* b = o->AddComponent<UiButton>();
    Text("Text", o, Place::Fill(6), label, 28, TextAlign::MiddleCenter);
    return b;
}

UiToggle* Toggle(const std::string& name, GameObject* parent, const Place& p, const std::string& label,
                 UiToggleGroup* group) {
    auto* o = Node(name, parent, p);
    auto* t = o->AddComponent<UiToggle>();
    auto* l = Text("Label", o, Place::Fill(), label, 28, TextAlign::MiddleLeft);
    // The label keeps Fill's anchors: in a toggle 200 wide it is 200 - 48 = 152 wide with its
    // centre at 124, so it runs from 48 to 200 and leaves the left 48 free.
    l->gameObject()->GetComponent<UiRect>()->anchoredPosition = {24, 0};  // room for the box
    l->gameObject()->GetComponent<UiRect>()->sizeDelta = {-48, 0};
    // A new toggle is off, so joining does not switch off the others.
    if (group) t->setGroup(group);
    return t;
}

UiSlider* Slider(const std::string& name, GameObject* parent, const Place& p, float min, float max) {
    auto* s = Node(name, parent, p)->AddComponent<UiSlider>();
    // Each limit re-clamps the starting value 0, so the slider begins at the point of its range
    // nearest 0: 5 for 5..10, -5 for -10..-5.
    s->setMaxValue(max);
    s->setMinValue(min);
    return s;
}

UiInputField* InputField(const std::string& name, GameObject* parent, const Place& p, int characterLimit) {
    auto* o = Node(name, parent, p);
    o->AddComponent<UiImage>()->color = Color::Rgb255(24, 22, 20);
    auto* f = o->AddComponent<UiInputField>();
    f->setCharacterLimit(characterLimit);
    return f;
}

UiScrollView* ScrollView(const std::string& name, GameObject* parent, const Place& p) {
    auto* o = Node(name, parent, p);
    o->AddComponent<UiImage>()->color = Color::Rgb255(30, 28, 26, 200);
    auto* sv = o->AddComponent<UiScrollView>();
    auto* content = GameObject::Create("Content", o);
    auto* r = content->AddComponent<UiRect>();
    // Pinned to the view's top edge at full width and zero height. Rows are laid downwards from
    // that edge, and the height to scroll comes from the layout group's ContentLength.
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {0, 0};
    content->AddComponent<UiLayoutGroup>()->spacing = 4;
    // Without this link areaOf applies no offset, and the content would not scroll.
    sv->content = Ref<GameObject>(content);
    return sv;
}

GameObject* Row(const GameObject* tmpl, GameObject* parent) {
    GameObject* row = GameObject::Instantiate(tmpl, parent);
    // Only the copy is shown; the template keeps its state. A null from Instantiate is passed on
    // to the caller.
    if (row) row->SetActive(true);
    return row;
}

void ClearChildren(GameObject* parent, const GameObject* keep) {
    if (!parent) return;
    // Gathered first, so that destroying does not alter the child list while it is being walked.
    // Until the children are gone, layout groups already skip those marked destroyed.
    std::vector<GameObject*> doomed;
    for (auto& ch : parent->children())
        if (ch.get() != keep) doomed.push_back(ch.get());
    for (auto* o : doomed) GameObject::Destroy(o);
}

void ClearChildrenNow(GameObject* parent, const GameObject* keep) {
    if (!parent) return;
    // Essential here, since each DestroyImmediate takes a child out of the list at once.
    std::vector<GameObject*> doomed;
    for (auto& ch : parent->children())
        if (ch.get() != keep) doomed.push_back(ch.get());
    for (auto* o : doomed) GameObject::DestroyImmediate(o);
}

}  // namespace ui

}  // namespace engine
