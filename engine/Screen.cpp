/*
 * Keeps the mode and size last asked for in one state object fetched from the runtime; both
 * setters write there and then raise the counter, even when the values stay the same.
 */
#include "engine/Screen.h"

#include "engine/Runtime.h"

namespace engine {
namespace {
struct ScreenState {
    ScreenMode mode = ScreenMode::Windowed;
    int width = 0, height = 0;  ///< 0: nothing asked, the window keeps the size it opened with
    int requests = 0;
};
ScreenState& state() { return Runtime::Get().Service<ScreenState>(); }
}  // namespace

ScreenMode Screen::Mode() { return state().mode; }

void Screen::SetMode(ScreenMode mode) {
    state().mode = mode;
    ++state().requests;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& s = state();
    // A pair with either side at zero or below is dropped whole: 1280 x 0 leaves the earlier size,
    // though the mode may still change and the request still counts.
    if (width > 0 && height > 0) {
        s.width = width;
        s.height = height;
    }
    if (fullScreen)
        s.mode = ScreenMode::FullScreen;
    else if (s.mode == ScreenMode::FullScreen)
        s.mode = ScreenMode::Windowed;
    ++s.requests;
}

int Screen::Width() { return state().width; }
int Screen::Height() { return state().height; }
int Screen::Requests() { return state().requests; }

}  // namespace engine
