// The window front end: SDL2 window, OpenGL 3 context, Dear ImGui drawing the engine's UI model.
#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FrontEnd.h"
#include "Glyphs.h"
#include "InputBridge.h"
#include "UiRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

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

}  // namespace

int RunWindow(const Options& o) {
    bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    // Without a display SDL falls back to drivers that show nothing ("offscreen", "dummy");
    // those count as no display unless asked for by name (SDL_VIDEODRIVER).
    std::string driver = up && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!up || (!chosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))) {
        std::fprintf(stderr,
                     "vanto: no display to open a window on (%s).\n"
                     "Run it headless instead: vanto --headless --script FILE\n",
                     up ? ("only the \"" + driver + "\" video driver is available").c_str() : SDL_GetError());
        if (up) SDL_Quit();
        return 3;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("江湖 Vanto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::fprintf(stderr,
                     "vanto: cannot open an OpenGL 3 window (%s).\n"
                     "Run it headless instead: vanto --headless --script FILE\n",
                     SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 3;
    }
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(1);

    int rc = 0;
    if (!StartEngine(o, static_cast<unsigned>(SDL_GetPerformanceCounter()))) {
        rc = 2;
    } else {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the window keeps no layout file
        io.LogFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(window, gl);
        ImGui_ImplOpenGL3_Init("#version 150");

        GlyphAtlas glyphs;
        glyphs.Load(VANTO_FONT_FILE);
        UiRenderer renderer(glyphs);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // Glyphs are baked near the size most text is shown at (28 logical pixels).
        glyphs.SetBakeSize(std::clamp(std::ceil(30 * std::min(w / 2160.0f, h / 1080.0f)), 14.0f, 48.0f));

        const bool shooting = !o.screenshot.empty();
        const int lastFrame = shooting ? 6 : o.printRss ? 4 : o.frames;
        bool running = true;
        Uint64 last = SDL_GetPerformanceCounter();
        for (int frame = 1; running; ++frame) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                ImGui_ImplSDL2_ProcessEvent(&ev);
                switch (ev.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP:
                        if (!renderer.Typing() && !ev.key.repeat)
                            if (std::string k = keyName(ev.key.keysym.sym); !k.empty())
                                input::Key(k, ev.type == SDL_KEYDOWN);
                        break;
                    case SDL_MOUSEMOTION:
                        input::Pointer(renderer.ToLogical(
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
            float dt = static_cast<float>(static_cast<double>(now - last) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            engine::Runtime::Get().Tick(std::min(dt, 0.1f));
            if (engine::Runtime::Get().QuitRequested()) running = false;

            renderer.NoteTexts();
            if (glyphs.NeedsRebuild()) {
                glyphs.Rebuild();
                ImGui_ImplOpenGL3_DestroyFontsTexture();
                ImGui_ImplOpenGL3_CreateFontsTexture();
                io.Fonts->ClearTexData();  // the texture is on the GPU; the CPU copy can go
            }
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            renderer.Draw(io.DisplaySize);
            ImGui::Render();
            SDL_GL_GetDrawableSize(window, &w, &h);
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            if (frame == lastFrame) {
                running = false;
                if (shooting) {
                    if (writePng(o.screenshot, w, h)) {
                        engine::Log::Info("screenshot {} ({}x{}), {} missing glyphs", o.screenshot, w, h,
                                          glyphs.MissingCount());
                    } else {
                        engine::Log::Error("screenshot {} could not be written", o.screenshot);
                        rc = 1;
                    }
                }
                if (o.printRss) std::printf("rss_kib %ld\n", ResidentKiB());
            }
            SDL_GL_SwapWindow(window);
            // About 30 frames a second, as the game runs; the swap interval may already wait.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            if (running && spent < 1.0 / 30) SDL_Delay(static_cast<Uint32>((1.0 / 30 - spent) * 1000));
        }
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}

}  // namespace app
