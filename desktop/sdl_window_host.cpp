/*
 * Runs the game in an SDL2 window, from reading a script to the last frame. open() makes the
 * session, whose start-up calls back into a factory that creates the window and GL context; after
 * that the frame loop is built around the session's engine. The loop's hooks pace each frame, send
 * the script's due input, choose the step length and save a wanted screenshot. They share their
 * state through Impl, which they hold by reference. open() has to succeed before frame() runs
 * anything.
 */
#include <SDL2/SDL.h>

#include <ctime>
#include <iostream>
#include <thread>

#include "desktop/headless_run.h"
#include "desktop/script_player.h"
#include "desktop/window_fit.h"
#include "desktop/window_host.h"
#include "desktop/window_pacer.h"
#include "engine/audio/sdl_audio.h"
#include "engine/input/listeners.h"
#include "engine/platform/sdl_frame_loop.h"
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
        // SDL_WasInit(0) reports every subsystem still up, so SDL_Quit runs only when none is left
        // in use.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// `dir` must end in a separator, as the name is appended directly. A second shot within the same
// second gets "-2", a third "-3".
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
    std::unique_ptr<engine::SdlFrameLoop> loop;

    bool paced = true;
    bool vsync = false;
    FramePacer pacer;
    FramePacer::Clock::time_point lastFrameStart{};
    bool screenshotWanted = false;
    std::string screenshotFile;  // a script's; "" = a new name in the writable directory
    std::string lastScreenshot;
    // Built on the session, so declared after it to be destroyed first.
    std::unique_ptr<ScriptPlayer> script;
    bool scriptFrame = false;  // the frame being stepped is the script's

    engine::Size drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window.get(), &w, &h);
        return {float(w), float(h)};
    }
    void pace();
    void playScript();
    void takeScreenshot();
};

// Sends what the script has due before this frame; once it is over, the
// window goes on at the display's pace and takes the player's touches.
void WindowHost::Impl::playScript() {
    scriptFrame = false;
    if (!script) return;
    std::string error;
    // scriptFrame keeps this answer even when the player is dropped below, so a last script frame
    // still takes the fixed step.
    scriptFrame = script->beforeFrame(error);
    if (!error.empty()) std::cerr << "marigold: " << error << "\n";
    if (script->finished()) script.reset();
}

void WindowHost::Impl::pace() {
    if (!paced) return;
    // A swap that waited for a vblank of 60 Hz or less paced the frame already.
    auto now = FramePacer::Clock::now();
    // At 60 Hz a swap returns about 16.7 ms after the last start and passes the 15 ms test; at 120
    // Hz it is about 8.3 ms, so the pacer waits out the rest.
    if (vsync && now - lastFrameStart >= std::chrono::milliseconds(15)) {
        pacer.resync(now);
    } else {
        auto wait = pacer.waitBeforeFrame(now);
        if (wait.count() > 0) std::this_thread::sleep_for(wait);
    }
    lastFrameStart = FramePacer::Clock::now();
}

void WindowHost::Impl::takeScreenshot() {
    if (!screenshotWanted) return;
    // Cleared before the attempt, so a failed write is reported once instead of tried again every
    // frame.
    screenshotWanted = false;
    // Read before the swap: afterwards the back buffer is undefined.
    std::string path = screenshotFile.empty() ? screenshotName(session->engine().files().writableDir()) : screenshotFile;
    screenshotFile.clear();
    std::string why;
    if (session->screenshot(path, why)) {
        lastScreenshot = path;
        std::cerr << "marigold: screenshot " << path << "\n";
    } else {
        std::cerr << "marigold: " << why << "\n";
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
    // With no bounds known, zeros make the size functions skip the fit and use the full design
    // size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    // A script's touches are design units of the shape it was made on.
    engine::Size points = windowSizeFor(options.windowGiven, options.window, {float(usable.w), float(usable.h)},
                                        !options.script.empty());
    options.window = points;

    // The session asks for the renderer once the game has named its context
    // attributes; the window is made then, and start-up sees its drawable size.
    RendererFactory renderers = [&m, points](const RendererRequest& request, std::string& why)
        -> std::unique_ptr<engine::Renderer> {
        // Runs inside GameSession::start, between nativeStart and launch. SDL applies GL
        // attributes when a window is created, so they are set first.
        engine::requestGlContext(request.attributes);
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
        // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. A
        // refusal leaves vsync false, and pace() then relies on the pacer alone.
        m.vsync = SDL_GL_SetSwapInterval(1) == 0;
        if (engine::Engine* e = engine::Engine::current()) e->view().setWindowSize(m.drawable());
        engine::GlRendererOptions o;
        o.context = m.context;
        return engine::GlRenderer::create(std::move(o), why);
    };
    std::string note;
    auto audio = engine::SdlAudio::openOrSilent(
        [](const std::string& name) {
            // Looked up at each call, because this session's engine is not made yet while audio is
            // being opened.
            engine::Engine* e = engine::Engine::current();
            return e ? e->files().resolve(name) : std::string();
        },
        &note);
    if (!note.empty()) std::cerr << "marigold: " << note << "\n";
    m.session = std::make_unique<GameSession>(std::move(options), std::move(renderers), std::move(audio));
    if (!m.session->start(error)) return false;
    // The loop needs the engine, which exists only once start() has run.
    m.loop = std::make_unique<engine::SdlFrameLoop>(m.window.get(), m.session->engine());
    // playScript sets scriptFrame, which stepFor reads, so this hook has to run before that one.
    m.loop->beforeStep = [&m] {
        m.pace();
        m.playScript();
    };
    m.loop->stepFor = [&m](float real) { return m.scriptFrame ? GameSession::kFrameStep : real; };
    m.loop->beforeShow = [&m] { m.takeScreenshot(); };
    m.loop->onOtherEvent = [&m](const SDL_Event& e) {
        // Key-up, since holding a key repeats key-down events; one press asks for one shot.
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F12) m.screenshotWanted = true;
    };
    return true;
}

void WindowHost::play(Script script, const std::string& name) {
    Impl& m = *impl_;
    if (!m.session) return;
    m.script = std::make_unique<ScriptPlayer>(*m.session, std::move(script.commands), name);
    // Only notes the request and reports success; takeScreenshot writes the file before the swap,
    // and a failure there goes to stderr, not back to the player.
    m.script->screenshot = [&m](const std::string& file, std::string&) {
        m.screenshotWanted = true;
        m.screenshotFile = file;
        return true;
    };
}

bool WindowHost::playingScript() const { return impl_->script != nullptr; }

bool WindowHost::frame() {
    Impl& m = *impl_;
    if (!m.session || !m.session->started() || !m.loop) return false;
    return m.loop->frame();
}

// Valid only after open() has made the session; before that the pointer is null.
GameSession& WindowHost::session() { return *impl_->session; }

engine::Size WindowHost::drawableSize() const { return impl_->drawable(); }

const std::string& WindowHost::lastScreenshot() const { return impl_->lastScreenshot; }

int runWindow(const Options& options) {
    Script script;
    if (!options.script.empty()) {
        // Read before the window is made, so a bad script ends with kExitUsage and no window
        // appears.
        script = readScript(options.script, std::cin);
        if (!script.ok()) {
            std::cerr << "marigold: " << script.error << "\n";
            return kExitUsage;
        }
    }
    WindowHost host;
    std::string error;
    if (!host.open(options, error)) {
        std::cerr << "marigold: " << error << "\n";
        return kExitFailed;
    }
    if (!options.script.empty()) host.play(std::move(script), scriptName(options.script));
    while (host.frame()) {
    }
    return kExitOk;
}

}  // namespace host
