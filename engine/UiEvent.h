#pragma once
// The handler list of a control (a button's click, a toggle's change...).
//
// Two kinds of listener, as scene data and code use them:
// - bound listeners name a target component and a method of it. They are what a template
//   carries: a copy made by GameObject::Instantiate calls the copy's own component (the control
//   re-points its listeners in OnCloned), and a listener whose target is gone is skipped.
// - free listeners are plain functions added at run time. They belong to the control they were
//   added to and are NOT carried to copies: a lambda that captured the template's objects would
//   otherwise act on the template from every row.
// Listeners run in the order they were added; a listener may add or remove listeners while the
// event runs (the change takes effect at the next Invoke).
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

template <typename... A>
class UiEvent {
  public:
    using Fn = std::function<void(A...)>;

    UiEvent() = default;
    /// Copies only the bound listeners (see above).
    UiEvent(const UiEvent& o) : nextId_(o.nextId_) {
        for (auto& l : o.listeners_)
            if (l->bound) listeners_.push_back(std::make_shared<Listener>(*l));
    }
    UiEvent& operator=(const UiEvent&) = delete;

    /// A free listener; returns its id for RemoveListener.
    int AddListener(Fn fn) {
        auto l = std::make_shared<Listener>();
        l->id = nextId_++;
        l->free = std::move(fn);
        listeners_.push_back(l);
        return l->id;
    }
    /// A method of a component, taking the event's arguments.
    template <typename C>
    int AddListener(C* target, void (C::*method)(A...)) {
        return addBound(target, [method](Component& c, A... a) { (static_cast<C&>(c).*method)(a...); });
    }
    /// A method of a component that ignores the event's arguments (a change handler without them).
    template <typename C>
    requires(sizeof...(A) > 0) int AddListener(C* target, void (C::*method)()) {
        return addBound(target, [method](Component& c, A...) { (static_cast<C&>(c).*method)(); });
    }
    /// A function of a component: fn(C&, args...).
    template <typename C, typename F>
    requires std::is_base_of_v<Component, C> && std::is_invocable_v<F, C&, A...>
    int AddListener(C* target, F fn) {
        return addBound(target, [fn = std::move(fn)](Component& c, A... a) { fn(static_cast<C&>(c), a...); });
    }

    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l->id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(A... a) const {
        auto snapshot = listeners_;  // handlers may change the list while it runs
        for (auto& l : snapshot) {
            if (l->bound) {
                if (Component* t = l->target.get()) l->bound(*t, a...);
            } else if (l->free) {
                l->free(a...);
            }
        }
    }

    /// Points bound listeners at the copies of their targets (a control's OnCloned calls this).
    void Remap(const CloneMap& map) {
        for (auto& l : listeners_)
            if (l->bound) map.Remap(l->target);
    }

  private:
    struct Listener {
        int id = 0;
        Fn free;
        Ref<Component> target;
        std::function<void(Component&, A...)> bound;
    };
    int addBound(Component* target, std::function<void(Component&, A...)> call) {
        auto l = std::make_shared<Listener>();
        l->id = nextId_++;
        l->target = Ref<Component>(target);
        l->bound = std::move(call);
        listeners_.push_back(l);
        return l->id;
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
