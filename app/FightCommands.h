#pragma once
// Steps the battle's headless commands share.
#include "ScriptRunner.h"

class ShijianManger;

namespace app {

/// Runs an event's dialogue that was just started up to its battle: the next line, or the first
/// option where it asks. True once the battle is entered (within 600 frames).
bool TalkIntoBattle(ScriptContext& cx, ShijianManger& clock);

}  // namespace app
