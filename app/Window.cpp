// The window front end: SDL2 window, OpenGL 3 context, Dear ImGui drawing the engine's UI model.
#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "FrontEnd.h"
#include "Glyphs.h"
#include "InputBridge.h"
#include "LayoutFile.h"
#include "ScriptRunner.h"
#include "UiRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "title/Denglu.h"

namespace app {

namespace {

// Engine key names of the SDL keys the game reads; other keys are not fed.
std::string keyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return "Alpha" + std::to_string(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        default:
            return {};
    }
}

bool writePng(const std::string& file, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<unsigned char> flipped(px.size());  // OpenGL rows run bottom up
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&px[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    return stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) != 0;
}

// One window: SDL and OpenGL, ImGui over them, the renderer of the engine's UI.
class WindowApp {
  public:
    explicit WindowApp(const Options& o) : o_(o), renderer_(glyphs_) {}

    /// 0 when the window is up, else the exit code (the reason is printed).
    int Open() {
        bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
        // Without a display SDL falls back to drivers that show nothing ("offscreen", "dummy");
        // those count as no display unless asked for by name (SDL_VIDEODRIVER).
        std::string driver = up && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
        if (!up || (!chosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))) {
            std::string why = up ? "only the \"" + driver + "\" video driver is available" : SDL_GetError();
            std::fprintf(stderr,
                         "vanto: no display to open a window on (%s).\n"
                         "Run it headless instead: vanto --headless --script FILE\n",
                         why.c_str());
            if (up) SDL_Quit();
            return 3;
        }
        sdlUp_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ =
            SDL_CreateWindow("江湖 Vanto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o_.width,
                             o_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        gl_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!gl_) {
            std::fprintf(stderr,
                         "vanto: cannot open an OpenGL 3 window (%s).\n"
                         "Run it headless instead: vanto --headless --script FILE\n",
                         SDL_GetError());
            return 3;
        }
        SDL_GL_MakeCurrent(window_, gl_);
        SDL_GL_SetSwapInterval(1);
        if (!StartEngine(o_, static_cast<unsigned>(SDL_GetPerformanceCounter()))) return 2;

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imguiUp_ = true;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the window keeps no layout file
        io.LogFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
        ImGui_ImplOpenGL3_Init("#version 150");
        glyphs_.Load(VANTO_FONT_FILE);
        last_ = SDL_GetPerformanceCounter();
        return 0;
    }

    ~WindowApp() {
        if (imguiUp_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlUp_) SDL_Quit();
    }

    /// One frame: events, the engine's tick, drawing; with a screenshot asked for, it is taken
    /// from this frame. False once the window is to close.
    bool Frame() {
        ImGuiIO& io = ImGui::GetIO();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            ImGui_ImplSDL2_ProcessEvent(&ev);
            switch (ev.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (!renderer_.Typing() && !ev.key.repeat)
                        if (std::string k = keyName(ev.key.keysym.sym); !k.empty())
                            input::Key(k, ev.type == SDL_KEYDOWN);
                    break;
                case SDL_MOUSEMOTION:
                    input::Pointer(renderer_.ToLogical(
                        ImVec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    int b = ev.button.button == SDL_BUTTON_LEFT    ? 0
                            : ev.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                    input::Button(b, ev.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input::ReleaseAll();
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        float dt = scripted_ ? 1.0f / 30 : static_cast<float>(static_cast<double>(now - last_) / freq);
        last_ = now;
        engine::Runtime::Get().Tick(std::min(dt, 0.1f));
        if (engine::Runtime::Get().QuitRequested()) quit_ = true;
        applyScreen();
        // what the game copied goes to the system clipboard, once per copy
        static int copied = 0;
        if (Denglu::ClipboardVersion != copied) {
            copied = Denglu::ClipboardVersion;
            SDL_SetClipboardText(Denglu::Clipboard.c_str());
        }

        // Glyphs are baked near the size most text is shown at (28 logical pixels); a window
        // resized by more than a few pixels of text bakes them again.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        float bake = std::clamp(std::ceil(30 * std::min(ww / 2160.0f, wh / 1080.0f)), 14.0f, 48.0f);
        if (std::abs(bake - glyphs_.BakeSize()) >= 4 || !glyphs_.Font()) glyphs_.SetBakeSize(bake);
        renderer_.NoteTexts();
        if (glyphs_.NeedsRebuild()) {
            glyphs_.Rebuild();
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
            io.Fonts->ClearTexData();  // the texture is on the GPU; the CPU copy can go
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        // A script's mouse and keyboard stand in for the real ones for this frame.
        if (fakeMouse_) {
            io.MousePos = fakeMousePos_;
            io.MouseDown[0] = fakeMouseDown_;
        }
        if (!fakeText_.empty()) {
            io.AddInputCharactersUTF8(fakeText_.c_str());
            fakeText_.clear();
        }
        if (fakeEnter_ >= 0) io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = fakeEnter_ == 1;
        ImGui::NewFrame();
        renderer_.RecordLayout(!shot_.empty());  // the screenshot's frame lists what it drew
        renderer_.Draw(io.DisplaySize);
        ImGui::Render();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (settle_ > 0) --settle_;
        if (!shot_.empty() && settle_ == 0) {
            ImVec2 px(io.DisplaySize.x > 0 ? static_cast<float>(w) / io.DisplaySize.x : 1,
                      io.DisplaySize.y > 0 ? static_cast<float>(h) / io.DisplaySize.y : 1);
            auto layout = LayoutFileFor(shot_);
            if (!writePng(shot_, w, h)) {
                engine::Log::Error("screenshot {} could not be written", shot_);
                shotFailed_ = true;
            } else if (auto err = WriteLayoutFile(layout, renderer_, w, h, px)) {
                engine::Log::Error("layout file of the screenshot could not be written: {}", *err);
                shotFailed_ = true;
            } else {
                engine::Log::Info("screenshot {} ({}x{}), {} missing glyphs, {} figures, layout {}", shot_, w,
                                  h, glyphs_.MissingCount(), renderer_.FiguresDrawn(), layout.string());
            }
            shot_.clear();
        }
        SDL_GL_SwapWindow(window_);
        // About 30 frames a second, as the game runs; the swap interval may already wait.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (!scripted_ && spent < 1.0 / 30) SDL_Delay(static_cast<Uint32>((1.0 / 30 - spent) * 1000));
        return !quit_;
    }

    void RequestScreenshot(const std::string& file) { shot_ = file; }
    /// A screenshot asked for waits while the window settles into a new screen mode.
    bool ScreenshotPending() const { return !shot_.empty(); }
    bool ScreenshotFailed() const { return shotFailed_; }
    size_t MissingGlyphs() const { return glyphs_.MissingCount(); }

    /// Runs a script in the window: fixed 1/30 s frames, and the window's own mouse and keyboard.
    int RunScript(const std::string& text) {
        scripted_ = true;
        ScriptContext cx;
        cx.out = &std::cout;
        cx.frames = [this](int n) {
            for (int i = 0; i < n; ++i) Frame();
        };
        cx.mouseClick = [this](const std::string& path) { return mouseClick(path); };
        cx.screenshot = [this](const std::string& name) -> std::string {
            std::filesystem::path dir = std::filesystem::path(o_.screenshot).parent_path();
            if (o_.screenshot.empty()) dir = std::filesystem::current_path();
            std::string file = (dir / (name + ".png")).string();
            RequestScreenshot(file);
            Frame();
            if (shotFailed_) return "the screenshot " + file + " could not be written";
            return {};
        };
        Frame();  // the first frame lays the screen out in the window
        cx.keyboardType = [this](const std::string& text) {
            fakeText_ = text;
            Frame();
            Frame();
            fakeEnter_ = 1;
            Frame();
            fakeEnter_ = 0;
            Frame();
            fakeEnter_ = -1;
            Frame();
            return std::string();
        };
        return app::RunScript(text, cx);
    }

  private:
    /// The screen mode the game asked for since the last frame, once per request; with
    /// --windowed the window stays as it is. The renderer scales to whatever size results.
    void applyScreen() {
        int asked = engine::Screen::Requests();
        if (asked == screenRequests_) return;
        screenRequests_ = asked;
        engine::ScreenMode mode = engine::Screen::Mode();
        if (o_.windowed) {
            if (mode != engine::ScreenMode::Windowed && !toldWindowed_)
                engine::Log::Info(
                    "window: staying windowed (--windowed) where the game asks for {}",
                    mode == engine::ScreenMode::FullScreen ? "the full screen" : "a maximised window");
            toldWindowed_ = true;
            return;
        }
        int rc = 0;
        switch (mode) {
            case engine::ScreenMode::FullScreen: {
                // The window is first laid over the whole display itself: a desktop without a
                // window manager (a bare X server) does not act on the full-screen request, and
                // the picture would stay the window's old size.
                SDL_Rect d{};
                if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &d) == 0) {
                    SDL_SetWindowPosition(window_, d.x, d.y);
                    SDL_SetWindowSize(window_, d.w, d.h);
                }
                rc = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
            }
            case engine::ScreenMode::MaximizedWindow:
                rc = SDL_SetWindowFullscreen(window_, 0);
                SDL_MaximizeWindow(window_);
                break;
            case engine::ScreenMode::Windowed:
                rc = SDL_SetWindowFullscreen(window_, 0);
                SDL_RestoreWindow(window_);
                SDL_SetWindowSize(window_, o_.width, o_.height);
                SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
                break;
        }
        if (rc != 0) engine::Log::Warn("window: the screen mode could not be set: {}", SDL_GetError());
        // the new size reaches the window's events a frame or two later; the frames drawn until
        // then are of the old size, and no screenshot is taken of them
        settle_ = 3;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        engine::Log::Info("window: screen mode {}, {}x{}", static_cast<int>(mode), w, h);
    }

    std::string mouseClick(const std::string& path) {
        engine::GameObject* obj = engine::UiDriver::Find(path);
        if (!obj) return path + ": not found";
        if (!obj->activeInHierarchy()) return path + ": hidden, there is nothing to click";
        engine::UiArea a = engine::UiAreaOf(obj);
        fakeMouse_ = true;
        fakeMousePos_ = renderer_.ToScreen({a.x + a.w / 2, a.y + a.h / 2});
        fakeMouseDown_ = false;
        Frame();  // the pointer arrives
        fakeMouseDown_ = true;
        Frame();
        fakeMouseDown_ = false;
        Frame();  // released over the same control: a click
        fakeMouse_ = false;
        Frame();
        return {};
    }

    const Options& o_;
    GlyphAtlas glyphs_;
    UiRenderer renderer_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool sdlUp_ = false, imguiUp_ = false, quit_ = false, scripted_ = false, shotFailed_ = false;
    Uint64 last_ = 0;
    std::string shot_;
    bool fakeMouse_ = false, fakeMouseDown_ = false;
    ImVec2 fakeMousePos_;
    std::string fakeText_;
    int fakeEnter_ = -1;  ///< -1: the real keyboard's Enter; 0 or 1: held up or down by a script
    int screenRequests_ = 0;
    int settle_ = 0;  ///< frames to go before the window's size is to be trusted again
    bool toldWindowed_ = false;
};

}  // namespace

int RunWindow(const Options& o) {
    WindowApp win(o);
    if (int rc = win.Open()) return rc;
    int rc = 0;
    if (!o.script.empty()) {
        std::optional<std::string> text = ReadScript(o.script);
        if (!text) return 2;
        std::cout << "running " << o.script << " in the window\n";
        rc = win.RunScript(*text);
        if (!o.screenshot.empty()) {
            win.RequestScreenshot(o.screenshot);
            for (int i = 0; i < 30 && win.ScreenshotPending(); ++i) win.Frame();
        }
    } else {
        const int lastFrame = !o.screenshot.empty() ? 6 : o.printRss ? 4 : o.frames;
        for (int frame = 1;; ++frame) {
            if (frame == lastFrame && !o.screenshot.empty()) win.RequestScreenshot(o.screenshot);
            bool more = win.Frame();
            // a screenshot waits for a window settling into a new screen mode, a few frames at most
            bool waiting = win.ScreenshotPending() && frame < lastFrame + 30;
            if (lastFrame > 0 && frame >= lastFrame && !waiting) {
                if (o.printRss) std::printf("rss_kib %ld\n", ResidentKiB());
                break;
            }
            if (!more) break;
        }
    }
    if (win.ScreenshotFailed() && rc == 0) rc = 1;
    return rc;
}

}  // namespace app
