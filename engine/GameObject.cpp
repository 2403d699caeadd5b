/*
 * Builds, copies, moves, activates and destroys the objects of the scene tree. Owning pointers sit
 * in a parent's children_ or, for a top object, in the scene's roots_; parent_, scene_ and owner_
 * are raw links back. Activity flows downward: refreshActive combines the parent's state with
 * activeSelf_ and turns a change into Awake, OnEnable and OnDisable calls. Destroyed objects and
 * components can remain reachable until the Runtime lets go of them, so the searches and
 * activation code test destroyed_ before using one.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace engine {

GameObject* CloneMap::Map(GameObject* original) const {
    // An object outside the copied tree maps to itself, so a copy keeps pointing at the same
    // outside objects as its template.
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}
Component* CloneMap::Map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

std::shared_ptr<GameObject> GameObject::make(std::string name) {
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto obj = make(name);
    GameObject* raw = obj.get();
    // A destroyed parent counts as none, and the new object becomes a root of the creation target
    // scene.
    if (parent && !parent->destroyed_) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
        // Assigned directly rather than through refreshActive, as the new object has no components
        // or children to notify.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        Scene& s = SceneManager::CreationTarget();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(obj));
        raw->activeInHierarchy_ = s.loaded_;
    }
    return raw;
}

// Copies the object and its subtree depth first, recording original and copy in the map. No scene
// is set, no component is registered and no callback runs here; Instantiate does that once the
// whole tree exists, so OnCloned can find counterparts anywhere in it.
std::shared_ptr<GameObject> GameObject::cloneTree(const GameObject* src, CloneMap& map) {
    auto copy = make(src->name_);
    copy->tag = src->tag;
    copy->layer = src->layer;
    copy->localPosition = src->localPosition;
    copy->localScale = src->localScale;
    copy->localRotationY = src->localRotationY;
    copy->localRotationX = src->localRotationX;
    copy->localRotationZ = src->localRotationZ;
    copy->activeSelf_ = src->activeSelf_;
    map.objects_[src] = copy.get();
    for (auto& c : src->components_) {
        if (c->destroyed_) continue;
        if (!c->cloner_) {
            Log::Error("Instantiate: component on {} cannot be copied; left out", src->Path());
            continue;
        }
        auto cc = c->cloner_(*c);
        // Component's copy constructor leaves cloner_ empty; passing it on lets a clone serve as a
        // template in turn.
        cc->cloner_ = c->cloner_;
        cc->owner_ = copy.get();
        map.components_[c.get()] = cc.get();
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : src->children_) {
        if (ch->destroyed_) continue;
        auto cc = cloneTree(ch.get(), map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

void GameObject::remapTree(GameObject* copy, const CloneMap& map) {
    for (auto& c : copy->components_) c->OnCloned(map);
    for (auto& ch : copy->children_) remapTree(ch.get(), map);
}

// Clones the tree, links it to its parent or scene, registers the components, remaps references
// and activates it last. An inactive template gives an inactive copy, whose Awake waits for its
// first activation.
GameObject* GameObject::Instantiate(const GameObject* tmpl, GameObject* parent) {
    if (!tmpl || tmpl->destroyed_) {
        Log::Error("Instantiate: template is missing");
        return nullptr;
    }
    CloneMap map;
    auto copy = cloneTree(tmpl, map);
    copy->name_ += "(Clone)";
    GameObject* raw = copy.get();
    std::function<void(GameObject*, Scene*)> setScene = [&](GameObject* o, Scene* s) {
        o->scene_ = s;
        for (auto& c : o->components_) Runtime::Get().registerComponent(c.get());
        for (auto& ch : o->children_) setScene(ch.get(), s);
    };
    bool parentActive;
    if (parent && !parent->destroyed_) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        setScene(raw, parent->scene_);
        parentActive = parent->activeInHierarchy_;
    } else {
        Scene& s = SceneManager::CreationTarget();
        s.roots_.push_back(std::move(copy));
        setScene(raw, &s);
        parentActive = s.loaded_;
    }
    // Must come before activation, so that Awake and OnEnable in the copy see references to the
    // copy's own objects instead of the template's.
    remapTree(raw, map);
    raw->refreshActive(parentActive);
    return raw;
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_ || obj->destroyQueued_) return;
    // Keeps the object from being queued twice; nothing is torn down at this point.
    obj->destroyQueued_ = true;
    Runtime::Get().queueDestroy(obj);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    // Erasing the object from its list below drops an owning pointer, so this one holds it until
    // bury takes it over.
    auto keep = obj->shared_from_this();
    obj->teardown();
    // Detach from the tree; memory goes at the end of the frame so raw pointers held by the
    // running frame step stay valid until then.
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    } else if (obj->scene_) {
        auto& roots = obj->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), keep), roots.end());
    }
    Runtime::Get().bury(keep);
}

void GameObject::teardown() {
    if (destroyed_) return;
    // Children first, last child first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->teardown();
    // Remembered because both flags change before the callbacks run: code called from OnDisable or
    // OnDestroy sees the object as destroyed and inactive, so SetActive does nothing and
    // StartRoutine is refused.
    bool wasActive = activeInHierarchy_;
    destroyed_ = true;
    activeInHierarchy_ = false;
    auto& rt = Runtime::Get();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        rt.stopRoutinesOf(c.get());
        rt.cancelInvoke(c.get(), nullptr);
        if (wasActive && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // OnDestroy pairs with Awake; a component whose object was never active gets neither.
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
    }
}

// Searches depth first in list order, so a match deep under the first entry wins over a later
// sibling. Without includeInactive, an inactive object is skipped along with its subtree.
static GameObject* findIn(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& name,
                          bool includeInactive) {
    for (auto& o : list) {
        if (o->IsDestroyed()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        if (GameObject* f = findIn(o->children(), name, includeInactive)) return f;
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (GameObject* f = findIn(s->roots(), name, false)) return f;
    return nullptr;
}

GameObject* GameObject::FindIncludingInactive(const std::string& name) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (GameObject* f = findIn(s->roots(), name, true)) return f;
    return nullptr;
}

// Appends matches parent before child. With firstOnly, the test at the head of the loop ends the
// nested calls as soon as one match is in out.
static void tagged(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& tag,
                   std::vector<GameObject*>& out, bool firstOnly) {
    for (auto& o : list) {
        if (firstOnly && !out.empty()) return;
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (o->tag == tag) out.push_back(o.get());
        tagged(o->children(), tag, out, firstOnly);
    }
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes()) {
        tagged(s->roots(), tag, out, true);
        if (!out.empty()) return out[0];
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindAllWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes()) tagged(s->roots(), tag, out, false);
    return out;
}

// Adds up local positions along the parents; their rotation and scale play no part. A child at (1,
// 0, 0) under a root at (5, 0, 2) is at (6, 0, 2).
Vec3 GameObject::position() const {
    Vec3 p = localPosition;
    for (GameObject* o = parent_; o; o = o->parent_) p += o->localPosition;
    return p;
}

void GameObject::setPosition(Vec3 world) {
    Vec3 base = parent_ ? parent_->position() : Vec3{};
    localPosition = world - base;
}

void GameObject::SetActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    // Under an inactive parent this just records the wish: the object becomes active when the
    // parent's refresh reaches it.
    activeSelf_ = on;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    refreshActive(parentActive);
}

void GameObject::refreshActive(bool parentActive) {
    if (destroyed_) return;
    bool now = parentActive && activeSelf_;
    bool was = activeInHierarchy_;
    // Stored before the callbacks, so they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    auto& rt = Runtime::Get();
    if (now && !was) {
        // Walks by index and holds a shared pointer because Awake or OnEnable may attach a
        // component and move the vector's storage. One added that way is awakened by attach, and
        // its flags keep this loop from repeating the calls.
        for (size_t i = 0; i < components_.size(); ++i) {
            auto c = components_[i];
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Tested again after Awake, which may have destroyed or deactivated the object or
            // disabled the component.
            if (!destroyed_ && activeInHierarchy_ && c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    } else if (!now && was) {
        // Named delayed calls are not cancelled on this path, unlike in teardown and
        // RemoveComponent.
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Routines stop when their object is deactivated.
            rt.stopRoutinesOf(c.get());
        }
    }
    // An object that was active and stays so leaves its children alone, since nothing changed for
    // them.
    if (now != was || !now) {
        // Callbacks may add, move or remove children, so the walk uses a copy that also keeps them
        // alive.
        auto kids = children_;
        for (auto& ch : kids) ch->refreshActive(activeInHierarchy_);
    }
}

Scene* GameObject::scene() const { return scene_; }

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

// Moves the object, with its subtree, under another parent, or makes it a root of its current
// scene when newParent is null. A negative index appends; with the parent unchanged it leaves the
// order alone.
void GameObject::SetParent(GameObject* newParent, int index) {
    if (destroyed_ || newParent == parent_) {
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    // Starts at the new parent itself, so an object cannot be its own parent either. A loop in the
    // tree would make upward walks such as position() endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: {} cannot become a child of its own descendant", Path());
            return;
        }
    // Holds the object between its removal from one list and its insertion into the other.
    auto keep = shared_from_this();
    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), keep), oldList.end());
    Scene* target = newParent ? newParent->scene_ : scene_;
    auto& list = newParent ? newParent->children_ : target->roots_;
    // An index past the end is cut to the end: 9 in a list of 3 inserts at 3.
    size_t at = index < 0 ? list.size() : std::min<size_t>(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<long>(at), keep);
    // localPosition stays as it was, so the world position shifts: a root at (1, 0, 0) moved under
    // a parent at (5, 0, 0) ends up at (6, 0, 0).
    parent_ = newParent;
    std::function<void(GameObject*)> setScene = [&](GameObject* o) {
        o->scene_ = target;
        for (auto& ch : o->children_) setScene(ch.get());
    };
    setScene(this);
    // The new parent or scene may differ in activity, so the callbacks for a change run here,
    // after the links are complete.
    refreshActive(newParent ? newParent->activeInHierarchy_ : target->loaded_);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto keep = list[static_cast<size_t>(cur)];
    list.erase(list.begin() + cur);
    // The index counts places after the removal: moving A in [A, B, C] to 2 gives [B, C, A]. A
    // negative index means the front here, while SetParent appends for one when the parent
    // changes.
    size_t at = index < 0 ? 0 : std::min<size_t>(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<long>(at), keep);
}

// Follows a path such as "Body/Head" one level per part, inactive children included. The first
// child matching a part is taken without going back, so with two children named "Body" the second
// is not searched. An empty part, as after the slash in "Body/", looks for a child with an empty
// name.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Depth first, inactive objects included; the object itself is not tested.
GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == name) return ch.get();
        if (GameObject* f = ch->FindDescendant(name)) return f;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// Takes ownership of the component. On an active object Awake and OnEnable run before this
// returns; otherwise they wait for refreshActive.
void GameObject::attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Runtime::Get().registerComponent(raw);
    if (activeInHierarchy_ && !destroyed_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have removed or disabled the component or deactivated the object, so OnEnable
        // depends on the state it left.
        if (!raw->destroyed_ && raw->enabled_ && activeInHierarchy_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
}

void GameObject::RemoveComponent(Component* c) {
    for (auto& sp : components_) {
        if (sp.get() != c || c->destroyed_) continue;
        auto& rt = Runtime::Get();
        rt.stopRoutinesOf(c);
        rt.cancelInvoke(c, nullptr);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        // The component stays in components_ and is just marked, so a loop over the list that led
        // here is not disturbed; refreshActive, teardown and cloneTree skip it by this flag.
        c->destroyed_ = true;
        rt.bury(sp);
        return;
    }
}

}  // namespace engine
