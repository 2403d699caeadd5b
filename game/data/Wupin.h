#pragma once
// The scene component of an item object: it holds no data and does nothing.
#include "engine/Component.h"

struct Wupin : engine::Component {};
