#include "game/photo/PhotoFiles.h"

#include "engine/platform/engine.h"

using engine::Engine;

std::string photoPath(const std::string& name) { return Engine::get().files().inWritableDir(name); }

void savePhoto(engine::RenderCanvas& canvas, const std::string& name) {
    std::string path = photoPath(name);
    engine::Image pixels = canvas.saveToFileInBackground(path, [path](bool saved) {
        if (!saved) Engine::get().system().log("photo", "could not write " + path);
    });
    // Until the next photo empties the cache, the file's name gives these pixels,
    // never an older file left by a failed write.
    Engine::get().textures().put(path, std::move(pixels));
}
