#pragma once
// Named objects in a tree, each carrying components. Objects are owned by their parent (roots
// by their scene); everything else holds a Ref, which reads as absent once the object is gone.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

/// A weak handle to an object or component: null once it has been destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) p_ = std::static_pointer_cast<T>(p->SharedSelf());
    }
    T* get() const {
        auto s = p_.lock();
        if (!s || s->IsDestroyed()) return nullptr;
        return s.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { p_.reset(); }

  private:
    std::weak_ptr<T> p_;
};

/// Maps objects and components of a template to their copies during Instantiate, so a copied
/// component can point at the copy's own children instead of the template's.
class CloneMap {
  public:
    GameObject* Map(GameObject* original) const;
    Component* Map(Component* original) const;
    template <typename T>
    T* MapAs(T* original) const {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return static_cast<T*>(Map(static_cast<GameObject*>(original)));
        else
            return static_cast<T*>(Map(static_cast<Component*>(original)));
    }
    template <typename T>
    void Remap(Ref<T>& r) const {
        if (T* p = r.get()) r = Ref<T>(MapAs(p));
    }

  private:
    friend class GameObject;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    /// Makes an object under `parent`, or as a root of the scene being built (else the first scene).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    /// Copies a template and its subtree under `parent`; the copy's root is named "<name>(Clone)".
    static GameObject* Instantiate(const GameObject* tmpl, GameObject* parent);
    /// Destroys at the end of the frame (the object is still found until then).
    static void Destroy(GameObject* obj);
    /// Destroys now: disable and destroy callbacks run before this returns.
    static void DestroyImmediate(GameObject* obj);

    /// The first active object with this name in any loaded scene.
    static GameObject* Find(const std::string& name);
    /// The first object with this name in any loaded scene, active or not.
    static GameObject* FindIncludingInactive(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindAllWithTag(const std::string& tag);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;

    // Transform on the floor plane: world position is the sum of the local positions up the tree.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotationY = 0;  ///< degrees about the vertical axis
    // tilts of figure parts (a weapon in the hand); the floor-plane transform ignores them
    float localRotationX = 0, localRotationZ = 0;
    Vec3 position() const;
    void setPosition(Vec3 world);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    /// Moves under a new parent (null: root of the same scene), at `index` or last.
    void SetParent(GameObject* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// A child by name, or a path of names "a/b/c"; active or not.
    GameObject* FindChild(const std::string& path) const;
    /// The first descendant (depth first) with this name; active or not.
    GameObject* FindDescendant(const std::string& name) const;
    /// "Root/Child/Leaf", for logs and the UI dump.
    std::string Path() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        if constexpr (std::is_copy_constructible_v<T>)
            c->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
                return std::make_shared<T>(static_cast<const T&>(src));
            };
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* c);

    std::shared_ptr<GameObject> SharedSelf() { return shared_from_this(); }

  private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<GameObject> make(std::string name);

    void attach(std::shared_ptr<Component> c);
    void refreshActive(bool parentActive);
    void teardown();
    template <typename T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }
    static std::shared_ptr<GameObject> cloneTree(const GameObject* src, CloneMap& map);
    static void remapTree(GameObject* copy, const CloneMap& map);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
