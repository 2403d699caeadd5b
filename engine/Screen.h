#pragma once
// What the game asks of the screen: the window's mode and the resolution it is laid out for.
// The requests live as long as the runtime (a test starts from a plain window); the window front
// end applies each new request once (a full screen takes the desktop's own size, into which the
// logical screen is scaled), the headless runner only keeps them.
namespace engine {

enum class ScreenMode { Windowed, MaximizedWindow, FullScreen };

class Screen {
  public:
    static ScreenMode Mode();
    static void SetMode(ScreenMode mode);
    /// The resolution asked for; with `fullScreen` the mode becomes FullScreen, without it a
    /// full screen goes back to a window (a maximised window stays maximised).
    static void SetResolution(int width, int height, bool fullScreen);
    static int Width();
    static int Height();
    /// Counts the requests, so that the front end sees a new one.
    static int Requests();
};

}  // namespace engine
