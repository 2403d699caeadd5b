#pragma once
// The picture-quality level and the target frame rate the front end should run at. They live
// as long as the runtime (a test starts from the defaults); the window reads them, the headless
// runner steps at its fixed rate whatever they say.
namespace engine {

class Quality {
  public:
    static constexpr int kDefaultLevel = 1;
    static constexpr int kDefaultFrameRate = 30;

    static int Level();
    static void SetLevel(int level);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
