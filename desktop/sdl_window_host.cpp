#include <SDL2/SDL.h>

#include <ctime>
#include <iostream>
#include <thread>

#include "desktop/headless_run.h"
#include "desktop/window_fit.h"
#include "desktop/window_host.h"
#include "desktop/window_pacer.h"
#include "engine/audio/sdl_audio.h"
#include "engine/input/listeners.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/render/gl_renderer.h"

namespace host {

namespace {

// SDL_Init and SDL_Quit, paired.
struct SdlVideo {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

void requestContext(const engine::ContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::string screenshotName(const std::string& dir) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = dir + "screenshot-" + stamp;
    std::string path = base + ".png";
    for (int n = 2; engine::FileSystem::exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace

struct WindowHost::Impl {
    // Declared in the order of making; they go in reverse.
    SdlVideo video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::shared_ptr<void> context;
    std::unique_ptr<GameSession> session;

    bool paced = true;
    bool vsync = false;
    FramePacer pacer;
    FramePacer::Clock::time_point lastFrameStart{};
    bool fingerDown = false;
    engine::Vec2 lastTouch;
    bool screenshotWanted = false;
    bool closed = false;
    bool minimized = false;
    std::string lastScreenshot;

    engine::Size windowPoints() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        return {float(w), float(h)};
    }
    engine::Size drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window.get(), &w, &h);
        return {float(w), float(h)};
    }
    engine::Vec2 toDesign(int x, int y) {
        engine::Vec2 px = windowToDrawable({float(x), float(y)}, windowPoints(), drawable());
        return session->engine().view().windowToDesign(px);
    }
    void handle(const SDL_Event& e);
};

void WindowHost::Impl::handle(const SDL_Event& e) {
    using engine::TouchPhase;
    switch (e.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown) {
                fingerDown = false;
                session->touch(TouchPhase::Cancelled, lastTouch);
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
                minimized = true;
                if (auto* app = engine::Application::current()) app->enterBackground();
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized) {
                minimized = false;
                if (auto* app = engine::Application::current()) app->enterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !fingerDown) {
                fingerDown = true;
                lastTouch = toDesign(e.button.x, e.button.y);
                session->touch(TouchPhase::Began, lastTouch);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                lastTouch = toDesign(e.motion.x, e.motion.y);
                session->touch(TouchPhase::Moved, lastTouch);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
                fingerDown = false;
                session->touch(TouchPhase::Ended, toDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) session->key(engine::kKeyBack);
            if (k == SDLK_F12) screenshotWanted = true;
            break;
        }
        default:
            break;
    }
}

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
WindowHost::~WindowHost() = default;

bool WindowHost::open(Options options, std::string& error, bool paced) {
    Impl& m = *impl_;
    m.paced = paced;
    if (!m.video.ok) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    engine::Size points = windowSizeFor(options.windowGiven, options.window, {float(usable.w), float(usable.h)});
    options.window = points;

    // The session asks for the renderer once the game has named its context
    // attributes; the window is made then, and start-up sees its drawable size.
    RendererFactory renderers = [&m, points](const RendererRequest& request, std::string& why)
        -> std::unique_ptr<engine::Renderer> {
        requestContext(request.attributes);
        m.window.reset(SDL_CreateWindow("Marigold Vows", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        int(points.width), int(points.height),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN));
        if (!m.window) {
            why = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(m.window.get());
        if (!gl) {
            why = std::string("no GL ES 2 context: ") + SDL_GetError();
            return nullptr;
        }
        m.context = std::shared_ptr<void>(gl, [](void* c) { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(c)); });
        SDL_GL_MakeCurrent(m.window.get(), gl);
        m.vsync = SDL_GL_SetSwapInterval(1) == 0;
        if (engine::Engine* e = engine::Engine::current()) e->view().setWindowSize(m.drawable());
        engine::GlRendererOptions o;
        o.context = m.context;
        return engine::GlRenderer::create(std::move(o), why);
    };
    std::string note;
    auto audio = engine::SdlAudio::openOrSilent(
        [](const std::string& name) {
            engine::Engine* e = engine::Engine::current();
            return e ? e->files().resolve(name) : std::string();
        },
        &note);
    if (!note.empty()) std::cerr << "marigold: " << note << "\n";
    m.session = std::make_unique<GameSession>(std::move(options), std::move(renderers), std::move(audio));
    return m.session->start(error);
}

bool WindowHost::frame() {
    Impl& m = *impl_;
    if (!m.session || !m.session->started()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.handle(e);
    if (m.closed || m.session->quitRequested()) return false;

    engine::Engine& engine = m.session->engine();
    if (!engine.loopRunning()) {
        // In the background: nothing is drawn; wait for the window to come back.
        m.session->stepFrame();
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }
    if (m.paced) {
        // A swap that waited for a vblank of 60 Hz or less paced the frame already.
        auto now = FramePacer::Clock::now();
        if (m.vsync && now - m.lastFrameStart >= std::chrono::milliseconds(15)) {
            m.pacer.resync(now);
        } else {
            auto wait = m.pacer.waitBeforeFrame(now);
            if (wait.count() > 0) std::this_thread::sleep_for(wait);
        }
        m.lastFrameStart = FramePacer::Clock::now();
    }
    m.session->stepFrame();
    if (m.screenshotWanted) {
        m.screenshotWanted = false;
        // Read before the swap: afterwards the back buffer is undefined.
        std::string path = screenshotName(engine.files().writableDir());
        std::string why;
        if (m.session->screenshot(path, why)) {
            m.lastScreenshot = path;
            std::cerr << "marigold: screenshot " << path << "\n";
        } else {
            std::cerr << "marigold: " << why << "\n";
        }
    }
    SDL_GL_SwapWindow(m.window.get());
    return !m.session->quitRequested();
}

GameSession& WindowHost::session() { return *impl_->session; }

engine::Size WindowHost::drawableSize() const { return impl_->drawable(); }

const std::string& WindowHost::lastScreenshot() const { return impl_->lastScreenshot; }

int runWindow(const Options& options) {
    WindowHost host;
    std::string error;
    if (!host.open(options, error)) {
        std::cerr << "marigold: " << error << "\n";
        return kExitFailed;
    }
    while (host.frame()) {
    }
    return kExitOk;
}

}  // namespace host
