// A picture: its size is known as soon as it is loaded (even with no GPU), its
// pixels are decoded when a renderer first needs them. Size 0 means "nothing to draw".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

// RGBA8 rows, top row first (as files store them).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = false;
    bool empty() const { return width <= 0 || height <= 0; }
};

class Texture : public RefCounted {
public:
    Texture() = default;
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    ~Texture() override;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Pixels, premultiplied, decoded on first use (the loader is set by the cache).
    const Image& pixels();
    void setLoader(std::function<Image()> loader) { loader_ = std::move(loader); }
    void setPixels(Image img);
    bool hasPixels() const { return decoded_; }

    // Renderer's own handle (a GL texture name); 0 = not uploaded yet.
    uint32_t gpuHandle = 0;
    // Bumped whenever pixels change so the renderer re-uploads.
    uint32_t revision = 0;
    // The revision the GPU copy holds.
    uint32_t gpuRevision = 0;
    // Set by the renderer that made gpuHandle: a dying texture leaves its handle
    // there, and the renderer frees it on its own thread (Texture knows no GL).
    std::shared_ptr<std::vector<uint32_t>> gpuReleaseQueue;
    // Canvases draw upside down in GL; sprites showing them flip v.
    bool flippedV = false;

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    std::function<Image()> loader_;
    Image image_;
    bool decoded_ = false;
};

}  // namespace engine
