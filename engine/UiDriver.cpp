/*
 * Resolves a slash-separated path to a live scene object, then acts on or reads the control that
 * object carries. Each action takes the same route: Find locates the object, GetComponent picks
 * the control, the control accepts or refuses, and the outcome becomes a UiResult message. A
 * control signals acceptance with an empty reason string; a non-empty one is passed on through
 * refused. No lookup is kept between calls, so each one searches the loaded scenes afresh and
 * follows objects added or destroyed since.
 */
#include "engine/UiDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "engine/SceneManager.h"
#include "engine/Ui.h"

namespace engine {

namespace {

// Empty segments are dropped, so "/Panel//Ok/" gives {"Panel", "Ok"} and "" or "/" gives an empty
// list, which Find must check before it reads parts[0].
std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Matches parts[i] and onward below from, one level per name. It takes the first live child of
// that name at each level and does not go back to a later sibling when a deeper name is missing.
// With i at the end of parts it returns from itself, which is how a one-name path resolves.
GameObject* walk(GameObject* from, const std::vector<std::string>& parts, size_t i) {
    for (; from && i < parts.size(); ++i) {
        GameObject* next = nullptr;
        for (auto& ch : from->children())
            if (!ch->IsDestroyed() && ch->name() == parts[i]) {
                next = ch.get();
                break;
            }
        from = next;
    }
    return from;
}

// Depth first over every live object of every loaded scene; stops when fn returns true.
bool visitAll(const std::function<bool(GameObject*)>& fn) {
    std::function<bool(GameObject*)> rec = [&](GameObject* o) {
        // A destroyed object hides its whole subtree, since the recursion returns before reaching
        // its children.
        if (o->IsDestroyed()) return false;
        if (fn(o)) return true;
        for (auto& ch : o->children())
            if (rec(ch.get())) return true;
        return false;
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (rec(r.get())) return true;
    return false;
}

// Gives the shortest decimal form that reads back as the same float, so 0.5f prints as 0.5 and not
// with padded zeros.
std::string num(float v) { return fmt::format("{}", v); }

// Keeps a text on one line of output: a newline becomes \n and a quote becomes \". Other
// characters, backslashes included, pass unchanged.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

UiResult notFound(std::string_view path) { return UiResult::Fail(fmt::format("{}: not found", path)); }

// The reason completes the words "refused, it", so a control must phrase it as a verb phrase.
UiResult refused(std::string_view path, const std::string& why) {
    return UiResult::Fail(fmt::format("{}: refused, it {}", path, why));
}

}  // namespace

GameObject* UiDriver::Find(std::string_view path) {
    auto parts = split(path);
    if (parts.empty()) return nullptr;
    // A root that matches the first name but lacks the rest of the path does not end the search;
    // the next root is tried, and then the full search below.
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (!r->IsDestroyed() && r->name() == parts[0])
                if (GameObject* o = walk(r.get(), parts, 1)) return o;
    GameObject* found = nullptr;
    visitAll([&](GameObject* o) {
        if (o->name() != parts[0]) return false;
        found = walk(o, parts, 1);
        // Returning false when the rest of the path is missing sends the search on, first into
        // this object's own children. With two objects named Panel, of which only the second has
        // an Ok, "Panel/Ok" passes the first and stops at the second.
        return found != nullptr;
    });
    return found;
}

UiResult UiDriver::Click(std::string_view path) {
    GameObject* o = Find(path);
    if (!o) return notFound(path);
    // The button is tested first, so an object carrying both a button and a toggle is clicked as a
    // button.
    if (auto* b = o->GetComponent<UiButton>()) {
        std::string why = b->Click();
        return why.empty() ? UiResult::Ok(fmt::format("clicked {}", path)) : refused(path, why);
    }
    if (auto* t = o->GetComponent<UiToggle>()) {
        std::string why = t->Click();
        // The state is read after the click, so the message shows what the tap led to.
        return why.empty() ? UiResult::Ok(fmt::format("tapped {}: {}", path, t->isOn() ? "on" : "off"))
                           : refused(path, why);
    }
    return UiResult::Fail(fmt::format("{}: not a button", path));
}

UiResult UiDriver::SetToggle(std::string_view path, bool on) {
    GameObject* o = Find(path);
    if (!o) return notFound(path);
    auto* t = o->GetComponent<UiToggle>();
    if (!t) return UiResult::Fail(fmt::format("{}: not a toggle", path));
    // Usability is checked before the state is compared, so an unusable toggle is refused even
    // when it already shows the wanted state.
    if (std::string why = t->WhyNotUsable(); !why.empty()) return refused(path, why);
    if (t->isOn() != on) t->Click();
    // The state is read again instead of trusting the tap: a group may hold the toggle where it
    // was, and that counts as a failure.
    if (t->isOn() != on)
        return UiResult::Fail(
            fmt::format("{}: stays {} (its group keeps one on)", path, t->isOn() ? "on" : "off"));
    return UiResult::Ok(fmt::format("{} is {}", path, on ? "on" : "off"));
}

UiResult UiDriver::Type(std::string_view path, const std::string& text) {
    GameObject* o = Find(path);
    if (!o) return notFound(path);
    auto* f = o->GetComponent<UiInputField>();
    if (!f) return UiResult::Fail(fmt::format("{}: not an input field", path));
    std::string why = f->Type(text);
    if (!why.empty()) return refused(path, why);
    // Echoes the field's own text and not the argument, so a text shortened by the limit is
    // visible in the message.
    return UiResult::Ok(fmt::format("typed into {}: {}", path, quote(f->text())));
}

UiResult UiDriver::SetSlider(std::string_view path, float value) {
    GameObject* o = Find(path);
    if (!o) return notFound(path);
    auto* s = o->GetComponent<UiSlider>();
    if (!s) return UiResult::Fail(fmt::format("{}: not a slider", path));
    std::string why = s->Drag(value);
    if (!why.empty()) return refused(path, why);
    // Reports the value the slider holds after the drag, which need not equal the one asked for.
    return UiResult::Ok(fmt::format("{} = {}", path, num(s->value())));
}

UiResult UiDriver::Scroll(std::string_view path, float vertical) {
    GameObject* o = Find(path);
    if (!o) return notFound(path);
    auto* sv = o->GetComponent<UiScrollView>();
    if (!sv) return UiResult::Fail(fmt::format("{}: not a scroll view", path));
    // The position setter's call yields no reason here, so the refusal has to be asked for before
    // scrolling.
    if (std::string why = sv->WhyNotUsable(); !why.empty()) return refused(path, why);
    sv->setVerticalNormalizedPosition(vertical);
    return UiResult::Ok(fmt::format("{} scrolled to {}", path, num(sv->verticalNormalizedPosition())));
}

// The object's own controls are tried before any text below it, so a toggle with a label reads as
// "on" or "off" and not as its label. An empty string means a control with empty text; nullopt
// means no object or nothing readable.
std::optional<std::string> UiDriver::ReadText(std::string_view path) {
    GameObject* o = Find(path);
    if (!o) return std::nullopt;
    if (auto* t = o->GetComponent<UiText>()) return t->text;
    if (auto* f = o->GetComponent<UiInputField>()) return f->text();
    if (auto* t = o->GetComponent<UiToggle>()) return std::string(t->isOn() ? "on" : "off");
    if (auto* s = o->GetComponent<UiSlider>()) return num(s->value());
    if (auto* t = o->GetComponentInChildren<UiText>(true)) return t->text;
    return std::nullopt;
}

bool UiDriver::IsShown(std::string_view path) {
    GameObject* o = Find(path);
    // A path that resolves to nothing also gives false, so false alone does not prove that the
    // object exists and is hidden.
    return o && o->activeInHierarchy();
}

// The object must not be null. The first matching branch names the kind, so specific controls come
// before the plain text, image and rect parts they may also carry; those parts still add their
// details after the chain. A button Ok that is not interactable and carries the text Buy on the
// same object gives: Ok [Button] shown not-interactable text="Buy".
std::string UiDriver::Describe(const GameObject* o) {
    std::string kind = "Object";
    std::string extra;
    auto flag = [&](const UiSelectable* s) {
        if (!s->IsInteractable()) extra += " not-interactable";
    };
    if (o->GetComponent<UiCanvas>()) {
        kind = "Canvas";
    } else if (auto* b = o->GetComponent<UiButton>()) {
        kind = "Button";
        flag(b);
    } else if (auto* t = o->GetComponent<UiToggle>()) {
        kind = "Toggle";
        extra += t->isOn() ? " value=on" : " value=off";
        flag(t);
    } else if (auto* s = o->GetComponent<UiSlider>()) {
        kind = "Slider";
        extra +=
            fmt::format(" value={} range={}..{}", num(s->value()), num(s->minValue()), num(s->maxValue()));
        flag(s);
    } else if (auto* f = o->GetComponent<UiInputField>()) {
        kind = "InputField";
        extra += " text=" + quote(f->text());
        if (f->characterLimit() > 0) extra += fmt::format(" limit={}", f->characterLimit());
        flag(f);
    } else if (auto* sv = o->GetComponent<UiScrollView>()) {
        kind = "ScrollView";
        Vec2 p = sv->normalizedPosition();
        extra += fmt::format(" value=({},{})", num(p.x), num(p.y));
    } else if (o->GetComponent<UiToggleGroup>()) {
        kind = "ToggleGroup";
    } else if (o->GetComponent<UiText>()) {
        kind = "Text";
    } else if (o->GetComponent<UiImage>()) {
        kind = "Image";
    } else if (o->GetComponent<UiGroup>()) {
        kind = "Group";
    } else if (o->GetComponent<UiRect>()) {
        kind = "Rect";
    }
    if (auto* t = o->GetComponent<UiText>(); t && kind != "Text") extra += " text=" + quote(t->text);
    if (auto* t = o->GetComponent<UiText>(); t && kind == "Text") extra = " text=" + quote(t->text) + extra;
    if (auto* img = o->GetComponent<UiImage>(); img && !img->shown()) extra += " image-hidden";
    // Applies to every kind, since a group can sit on the same object as a canvas or a control; a
    // disabled group adds nothing.
    if (auto* g = o->GetComponent<UiGroup>(); g && g->enabled()) {
        extra += fmt::format(" alpha={}", num(g->alpha));
        if (!g->interactable) extra += " group-not-interactable";
        if (!g->blocksRaycasts) extra += " clicks-through";
    }
    return fmt::format("{} [{}] {}{}", o->name(), kind, o->activeInHierarchy() ? "shown" : "hidden", extra);
}

std::string UiDriver::Dump() {
    std::vector<GameObject*> canvases;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (!r->IsDestroyed() && r->GetComponent<UiCanvas>()) canvases.push_back(r.get());
    // Stable, so canvases of equal sortOrder keep their scene and root order and repeated dumps
    // can be compared. The comparator relies on the collection above having kept only objects with
    // a canvas.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<UiCanvas>()->sortOrder < b->GetComponent<UiCanvas>()->sortOrder;
    });
    std::string out;
    std::function<void(const GameObject*, int)> rec = [&](const GameObject* o, int depth) {
        if (o->IsDestroyed()) return;
        // Two spaces per level: a grandchild of a canvas, at depth 2, starts after four spaces.
        // Hidden objects are printed too; only destroyed ones are left out.
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + Describe(o) + "\n";
        for (auto& ch : o->children()) rec(ch.get(), depth + 1);
    };
    for (auto* c : canvases) rec(c, 0);
    for (auto& l : UiLabels::Current())
        out += fmt::format("label at ({},{} {}x{}) text={}\n", num(l.rect.x), num(l.rect.y), num(l.rect.w),
                           num(l.rect.h), quote(l.text));
    return out;
}

}  // namespace engine
