#pragma once
// The UI model: retained controls as components on objects. A tree under an object carrying a
// UiCanvas is a screen; the window front end draws it and the headless driver (UiDriver.h)
// clicks and reads it by name. No control draws itself.
//
// Positions are logical pixels of a 2160 x 1080 screen, origin at the bottom left, y up (the
// same space as the pointer). A rect is placed inside its parent's rect by anchors (0..1 of the
// parent), an anchored position (from the anchor point to the pivot) and a size; draw order is
// sibling order, later siblings in front.
//
// Change handlers fire when a value is set from code as well as by the player, exactly as a
// tap would (SetXxxWithoutNotify is the silent form). Controls copied by
// GameObject::Instantiate re-point their references and bound handlers at the copy's own
// objects (OnCloned).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UiEvent.h"

namespace engine {

constexpr float kUiScreenWidth = 2160;
constexpr float kUiScreenHeight = 1080;

/// An axis-aligned area on the logical screen; (x, y) is the bottom-left corner.
struct UiArea {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const UiArea&) const = default;
};

/// Marks the root of a screen's UI tree; its rect is the whole logical screen.
class UiCanvas : public Component {
  public:
    int sortOrder = 0;  ///< canvases draw in this order (lower first), then in scene order
};

/// Where a control sits. Without one an object takes its parent's whole area.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;     ///< from the anchor point (between the anchors, at the pivot) to the pivot
    Vec2 sizeDelta{100, 100};  ///< the size, less the span of the anchors
    Vec2 pivot{0.5f, 0.5f};

    /// A fixed size at a point of the parent: anchor and pivot both at `anchor`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretched over the parent, inset by `margin` on every side.
    void Fill(float margin = 0);
    /// The area on the logical screen, after the parent's layout group and scroll offset.
    UiArea ScreenArea() const;
    /// The size it has inside its parent (anchors span plus sizeDelta).
    Vec2 Size() const;
};

/// Lays the shown children of its object out in a column or a row, in sibling order, each with
/// the size of its own rect (the cross size stretched over the parent when `expandCross`).
class UiLayoutGroup : public Component {
  public:
    enum class Axis { Vertical, Horizontal };
    Axis axis = Axis::Vertical;
    float spacing = 0;
    float padding = 0;
    bool expandCross = true;

    /// The area of a child laid out by this group (the child must be one of its object's).
    UiArea ChildArea(const GameObject* child) const;
    /// Length along the axis that the shown children need, padding included.
    float ContentLength() const;
};

/// Transparency group: multiplies the alpha of everything under it and can make its subtree
/// non-interactable or let clicks pass through it.
class UiGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  ///< groups above this one no longer apply
};

/// Alpha of an object after every transparency group above it (its own included).
float UiEffectiveAlpha(const GameObject* obj);
/// The screen area of any object of a UI tree: its rect's, else its parent's (a canvas or an
/// object outside a UI tree covers the whole screen).
UiArea UiAreaOf(const GameObject* obj);
/// The object carrying the canvas this object is drawn on; null outside a UI tree.
GameObject* UiCanvasOf(const GameObject* obj);

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public Component {
  public:
    std::string text;
    Color color = Color::White();
    int fontSize = 28;
    TextAlign alignment = TextAlign::MiddleLeft;
    /// Vertical writing: each line's characters run from top to bottom, upright, and successive
    /// lines become columns from left to right.
    bool vertical = false;
};

/// A picture by sprite name (there are no picture assets yet: the window draws the colour).
/// Shown is the component's enabled flag, as hiding an image is in the Parts.
class UiImage : public Component {
  public:
    std::string sprite;
    Color color = Color::White();
    bool shown() const { return enabled(); }
    void setShown(bool on) { setEnabled(on); }
};

/// What the player can press or change. Usable = shown, enabled, interactable, and no
/// transparency group above it turns interaction off or lets clicks through.
class UiSelectable : public Component {
  public:
    bool interactable = true;
    /// Empty when the player can use it now; otherwise why not, in words for a log or a script.
    std::string WhyNotUsable() const;
    bool IsUsable() const { return WhyNotUsable().empty(); }
    /// Interactable and not blocked by a transparency group (shown or not).
    bool IsInteractable() const;
};

class UiButton : public UiSelectable {
  public:
    UiEvent<> onClick;
    /// The player's click: runs the handlers when usable; otherwise returns why not.
    std::string Click();
    void OnCloned(const CloneMap& map) override { onClick.Remap(map); }
};

class UiToggleGroup;

class UiToggle : public UiSelectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value and reports it to the handlers, as a tap does; nothing when unchanged.
    /// In a group the others go off first (their handlers run first). In a group that does not
    /// allow all off, switching off the last toggle that is on leaves it on, and the handlers
    /// still hear "on".
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// The player's tap: flips the value when usable; otherwise returns why not.
    std::string Click();

    UiToggleGroup* group() const { return group_.get(); }
    void setGroup(UiToggleGroup* g);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

  private:
    friend class UiToggleGroup;
    void set(bool on, bool notify);
    bool isOn_ = false;
    Ref<UiToggleGroup> group_;
};

/// Keeps at most one of its toggles on. Toggles belong to it while they are shown.
class UiToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    UiToggleGroup() = default;
    UiToggleGroup(const UiToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

    bool AnyTogglesOn() const;
    std::vector<UiToggle*> ActiveToggles() const;  ///< the toggles that are on
    std::vector<UiToggle*> Toggles() const;        ///< the members, in the order they joined
    /// Switches every member off; each reports the change unless `notify` is false.
    void SetAllTogglesOff(bool notify = true);
    /// Turns every member but `toggle` off (reporting), as a toggle that went on does.
    void NotifyToggleOn(UiToggle* toggle, bool notify = true);

    void Start() override;
    void OnEnable() override {
        if (started_) ensureValidState();
    }

  private:
    friend class UiToggle;
    void join(UiToggle* t);
    void leave(UiToggle* t);
    void ensureValidState();
    std::vector<Ref<UiToggle>> members_;
    bool started_ = false;
};

class UiSlider : public UiSelectable {
  public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    /// Clamped to min..max (rounded when whole numbers); reports a change like a drag does.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    /// Changing the range re-clamps the value (and reports when that moves it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    /// 0..1 along the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    /// The player's drag to a value: when usable; otherwise returns why not.
    std::string Drag(float v);

    void OnCloned(const CloneMap& map) override { onValueChanged.Remap(map); }

  private:
    float clamp(float v) const;
    void set(float v, bool notify);
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

/// A text field. The character limit counts characters (code points), not bytes; 0 is none.
/// A single-line field drops line breaks and tabs; every field drops NUL characters and reads
/// malformed UTF-8 as U+FFFD.
class UiInputField : public UiSelectable {
  public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    std::string placeholder;
    bool multiLine = false;
    bool isPassword = false;  ///< drawn as dots; the text itself is kept as typed
    Color textColor = Color::White();
    int fontSize = 28;

    const std::string& text() const { return text_; }
    /// Sets the text from code (limit applied); reports a change.
    void setText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n);
    /// The player types: the field's text becomes `t` (limit applied; one change reported),
    /// then editing ends (end-edit handlers run). Refused when not usable, with the reason.
    std::string Type(const std::string& t);
    /// The player leaves the field after editing in the window: end-edit handlers run.
    void EndEdit() { onEndEdit.Invoke(text_); }

    void OnCloned(const CloneMap& map) override {
        onValueChanged.Remap(map);
        onEndEdit.Remap(map);
    }

  private:
    std::string clean(const std::string& t) const;
    void set(const std::string& t, bool notify);
    std::string text_;
    int limit_ = 0;
};

/// A window onto a larger content object (a child of the scroll view's object). Normalized
/// positions run 0..1; vertical 1 is the top, horizontal 0 the left edge.
class UiScrollView : public UiSelectable {
  public:
    Ref<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return pos_; }
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return pos_.y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({pos_.x, y}); }
    float horizontalNormalizedPosition() const { return pos_.x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, pos_.y}); }
    /// How far the content is moved from its resting place for the current position.
    Vec2 ContentOffset() const;
    /// Size of the content (its rect, or what its layout group needs when that is larger).
    Vec2 ContentSize() const;

    void OnCloned(const CloneMap& map) override {
        map.Remap(content);
        onValueChanged.Remap(map);
    }

  private:
    Vec2 pos_{0, 1};
};

/// Immediate-mode screen labels (a frame-rate overlay): a label is shown for the frame in which
/// it was asked for, so a component asks again every frame. Rects are logical pixels from the
/// top-left corner of the screen, y down, as such labels are placed.
struct UiLabel {
    UiArea rect;  ///< x, y: top-left corner, y down
    std::string text;
    int fontSize = 28;
    TextAlign alignment = TextAlign::UpperLeft;
    Color color = Color::White();
    int64_t frame = 0;  ///< the frame it belongs to
};

class UiLabels {
  public:
    static void Draw(const UiArea& rect, const std::string& text, int fontSize = 28,
                     TextAlign alignment = TextAlign::UpperLeft, Color color = Color::White());
    /// The labels of the current frame, in the order they were drawn.
    static std::vector<UiLabel> Current();
};

/// Small makers for building screens in code (the scenes have no layout files).
namespace ui {

/// Where a new control goes: a fixed size at an anchor of the parent, or stretched over it.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    bool fill = false;
    float margin = 0;
    static Place At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, position, size, false, 0}; }
    static Place Fill(float margin = 0) { return {{0.5f, 0.5f}, {}, {}, true, margin}; }
};

/// A root object with a canvas over the whole screen, in the scene being built.
GameObject* Canvas(const std::string& name, int sortOrder = 0);
/// An object with a rect.
GameObject* Node(const std::string& name, GameObject* parent, const Place& p);
UiImage* Image(const std::string& name, GameObject* parent, const Place& p, Color color,
               const std::string& sprite = "");
UiText* Text(const std::string& name, GameObject* parent, const Place& p, const std::string& text,
             int fontSize = 28, TextAlign align = TextAlign::MiddleLeft);
/// A button with a background image and a child text "Text" holding the label.
UiButton* Button(const std::string& name, GameObject* parent, const Place& p, const std::string& label);
/// A toggle with a child text "Label"; joins `group` when given.
UiToggle* Toggle(const std::string& name, GameObject* parent, const Place& p, const std::string& label,
                 UiToggleGroup* group = nullptr);
UiSlider* Slider(const std::string& name, GameObject* parent, const Place& p, float min = 0, float max = 1);
UiInputField* InputField(const std::string& name, GameObject* parent, const Place& p, int characterLimit = 0);
/// A scroll view with a child "Content" laid out as a column.
UiScrollView* ScrollView(const std::string& name, GameObject* parent, const Place& p);
/// A row made from a template under `parent`, shown (templates are usually kept hidden).
GameObject* Row(const GameObject* tmpl, GameObject* parent);
/// Destroys every child of `parent` except `keep` (a template kept under the same parent).
void ClearChildren(GameObject* parent, const GameObject* keep = nullptr);
/// The same at once: the children leave the tree now, so rows rebuilt in the same frame (two
/// clicks of one script step, a rebuild followed by a pick) never meet the old ones.
void ClearChildrenNow(GameObject* parent, const GameObject* keep = nullptr);

}  // namespace ui

}  // namespace engine
