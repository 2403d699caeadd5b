#pragma once
// The concrete component behind one of the hub's registry entries. The game reaches them through
// their interfaces; tests also look at what the interfaces hide (counters, shown texts).
#include "engine/GameObject.h"

template <typename T, typename I>
T* Concrete(const engine::Ref<I>& r) {
    return static_cast<T*>(r.get());
}
