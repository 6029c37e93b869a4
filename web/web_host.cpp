#include "web/web_host.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/web_audio.h"
#include "engine/input/listeners.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/render/gl_renderer.h"
#include "engine/storage/web_local_storage.h"
#include "game/app/entry.h"
#include "web/web_downloads.h"
#include "web/web_host_bridge.h"
#include "web/web_services.h"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetDir = "/assets/";
constexpr const char* kDataDir = "/data/";
constexpr float kFrameStep = 1.0f / 60.0f;

// The canvas at `aspect` (width / height; 0: the window's own), as large as the
// window allows and centred, its pixels the device's. Gives the pixel size.
EM_JS(void, web_fit_canvas, (double aspect, int* width, int* height), {
    const canvas = document.getElementById('canvas');
    const ww = window.innerWidth, wh = window.innerHeight;
    let w = ww, h = wh;
    if (aspect > 0) {
        if (ww / wh > aspect) w = wh * aspect; else h = ww / aspect;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (ww - w) / 2 + 'px';
    canvas.style.top = (wh - h) / 2 + 'px';
    const ratio = window.devicePixelRatio || 1;
    const pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
    // Setting a side, even to what it was, empties the canvas.
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
    setValue(width, canvas.width, 'i32');
    setValue(height, canvas.height, 'i32');
});

// A point in the page (CSS pixels from the viewport's top-left) in canvas pixels.
EM_JS(void, web_canvas_point, (double x, double y, double* px, double* py), {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    setValue(px, (x - r.left) * canvas.width / Math.max(1, r.width), 'double');
    setValue(py, (y - r.top) * canvas.height / Math.max(1, r.height), 'double');
});

EM_JS(void, web_show_screen, (const char* name), {
    document.body.dataset.screen = UTF8ToString(name);
});

EM_JS(void, web_cannot_start, (const char* why), {
    if (Module.marigoldCannotStart) Module.marigoldCannotStart(UTF8ToString(why));
});

EM_JS(void, web_first_frame, (), {
    if (Module.marigoldFirstFrame) Module.marigoldFirstFrame();
});

// The browser's back button is the back key: the page keeps an entry of its
// own on top of the history and puts it back each time it is used. Leaving
// (the game's exit) goes past both.
EM_JS(void, web_install_back_button, (), {
    let leaving = false;
    history.pushState({ marigold: 1 }, "");
    window.addEventListener('popstate', () => {
        if (leaving) return;
        history.pushState({ marigold: 1 }, "");
        Module._marigold_back();
    });
    Module.marigoldLeave = () => {
        leaving = true;
        history.go(-2);
        setTimeout(() => { leaving = false; }, 1000);
    };
});

struct Host {
    WebOptions options;
    std::unique_ptr<engine::Engine> engine;
    engine::LocalStoragePersistence persistence;
    std::string storePath;
    bool storeFlushed = false;
    bool assetsArrived = false;
    double aspect = 0;
    int width = 0, height = 0;
    double lastFrameMs = 0, owedMs = 0;
    // The mouse is touch 0 while its button is down; fingers keep the browser's ids.
    bool mouseDown = false;
    bool hidden = false;

    engine::Vec2 design(double pageX, double pageY) const {
        double px = 0, py = 0;
        web_canvas_point(pageX, pageY, &px, &py);
        return engine->view().windowToDesign({float(px), float(py)});
    }
    void touch(engine::TouchPhase phase, int id, engine::Vec2 at) { engine->input().queueTouch(phase, id, at); }
    // Fits the canvas to the window; true when its size changed.
    bool refit();
    void frame();
};

Host* host = nullptr;

bool Host::refit() {
    int w = 0, h = 0;
    web_fit_canvas(aspect, &w, &h);
    if (w == width && h == height) return false;
    width = w;
    height = h;
    engine->view().setWindowSize({float(w), float(h)});
    return true;
}

void Host::frame() {
    // Frames at 60 a second whatever the display's rate: a tick that comes
    // early is skipped, a late one still runs a single step.
    double now = emscripten_performance_now();
    owedMs = std::min(owedMs + (now - lastFrameMs), 3.0 * 1000 * kFrameStep);
    lastFrameMs = now;
    constexpr double kEarlyMs = 2;
    if (engine->frame() > 0 && owedMs + kEarlyMs < 1000 * kFrameStep) return;
    owedMs = std::max(0.0, owedMs - 1000 * kFrameStep);

    // Waiting for assets, or held by a script: the last frame stays on the
    // canvas, drawn again (time standing still) when the window changed.
    bool resized = refit();
    bool waiting = engine->frame() >= 1 && !assetsArrived;
    bool held = options.holdAtFrame >= 0 && int64_t(engine->frame()) >= options.holdAtFrame;
    if (waiting || held) {
        if (resized) engine->renderer().drawFrame(engine->buildDrawList(), engine->view().visibleSize(),
                                                  engine->view().windowSize());
        return;
    }
    bool first = engine->frame() == 0;
    engine->step(kFrameStep);
    if (first) web_first_frame();
    if (storeFlushed) {
        storeFlushed = false;
        persistence.keep(storePath);
    }
    constexpr uint64_t kFramesBetweenLooks = 30;
    if (engine->frame() % kFramesBetweenLooks == 1) downloadNewPictures(kDataDir);
}

// ---- input ----------------------------------------------------------------

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    using engine::TouchPhase;
    if (!host || !host->engine) return EM_FALSE;
    engine::Vec2 at = host->design(e->clientX, e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0 && !host->mouseDown) {
        host->mouseDown = true;
        host->touch(TouchPhase::Began, 0, at);
        return EM_TRUE;
    }
    if (!host->mouseDown) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) host->touch(TouchPhase::Moved, 0, at);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
        host->mouseDown = false;
        host->touch(TouchPhase::Ended, 0, at);
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    using engine::TouchPhase;
    if (!host || !host->engine) return EM_FALSE;
    TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                       : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                            : TouchPhase::Cancelled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // Touch 0 is the mouse's; fingers (small numbers in every browser) start at 1.
        if (t.isChanged) host->touch(phase, int(t.identifier) + 1, host->design(t.clientX, t.clientY));
    }
    // Handled here: no scrolling, zooming or made-up mouse events.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    std::string key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP && host && host->engine) host->engine->input().queueKey(engine::kKeyBack);
    return EM_TRUE;  // Backspace must not take the page back on its own
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!host || !host->engine) return EM_FALSE;
    engine::Application* app = engine::Application::current();
    bool hidden = e->hidden != 0;
    if (hidden == host->hidden || !app) return EM_FALSE;
    host->hidden = hidden;
    if (hidden) {
        // A finger or button held when the page went away is let go.
        if (host->mouseDown) host->touch(engine::TouchPhase::Cancelled, 0, {0, 0});
        host->mouseDown = false;
        app->enterBackground();
    } else {
        app->enterForeground();
        host->lastFrameMs = emscripten_performance_now();
    }
    return EM_FALSE;
}

void installInput() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and the release count anywhere on the page, once the press began on the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    web_install_back_button();
}

// ---- start ----------------------------------------------------------------

std::unique_ptr<engine::Renderer> makeRenderer(const engine::ContextAttributes& a, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // The frame is opaque: nothing of the page may show through where a picture erased alpha.
    attrs.alpha = EM_FALSE;
    attrs.depth = a.depth > 0;
    attrs.stencil = a.stencil > 0;
    attrs.antialias = a.multisamples > 0;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0) {
        error = "this browser gives no WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(gl);
    engine::GlRendererOptions o;
    o.context = std::shared_ptr<void>(reinterpret_cast<void*>(intptr_t(gl)), [](void* c) {
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(intptr_t(c)));
    });
    return engine::GlRenderer::create(std::move(o), error);
}

std::string screenName(const engine::Scene* scene) {
    if (!scene || scene->children().empty()) return "";
    return scene->children().front()->name();
}

}  // namespace

bool startGame(const WebOptions& options) {
    host = new Host;  // lives as long as the page
    Host& h = *host;
    h.options = options;
    web_fit_canvas(0, &h.width, &h.height);
    h.aspect = double(h.width) / double(std::max(1, h.height));

    engine::EngineConfig config;
    config.windowPixels = {float(h.width), float(h.height)};
    config.assetDirs = {kAssetDir};
    config.writableDir = kDataDir;
    config.seed = options.seed ? options.seed : uint32_t(std::time(nullptr));
    h.storePath = std::string(kDataDir) + config.storeFile;
    // Before the engine's store reads its file.
    h.persistence.restore(h.storePath);

    auto audio = engine::WebAudio::openOrSilent([](const std::string& name) {
        engine::Engine* e = engine::Engine::current();
        return e ? e->files().resolve(name) : std::string();
    });
    h.engine = std::make_unique<engine::Engine>(config, nullptr, std::move(audio), std::make_unique<WebServices>());
    engine::Engine& e = *h.engine;
    e.setHost(std::make_unique<WebHostBridge>(e));
    e.store().onFlush = [] { host->storeFlushed = true; };
    e.scenes().onSceneEntered = [](engine::Scene* s) { web_show_screen(screenName(s).c_str()); };

    game::nativeStart();
    engine::Application* app = engine::Application::current();
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = app ? makeRenderer(app->contextAttributes(), error) : nullptr;
    if (!renderer) {
        web_cannot_start(error.empty() ? "the game made no application" : error.c_str());
        return false;
    }
    e.setRenderer(std::move(renderer));
    if (!app->launch()) {
        web_cannot_start("the game's launch failed");
        return false;
    }
    installInput();
    h.lastFrameMs = emscripten_performance_now();
    emscripten_set_main_loop_arg([](void* p) { static_cast<Host*>(p)->frame(); }, host, 0, EM_FALSE);
    return true;
}

}  // namespace web

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void marigold_assets_arrived() {
    if (web::host) web::host->assetsArrived = true;
}

EMSCRIPTEN_KEEPALIVE void marigold_back() {
    if (web::host && web::host->engine) web::host->engine->input().queueKey(engine::kKeyBack);
}

// For scripted runs: frames run up to and including `frame` (-1: no hold).
EMSCRIPTEN_KEEPALIVE void marigold_hold_at(double frame) {
    if (web::host) web::host->options.holdAtFrame = int64_t(frame);
}

EMSCRIPTEN_KEEPALIVE double marigold_frame() {
    return web::host && web::host->engine ? double(web::host->engine->frame()) : 0;
}
}
