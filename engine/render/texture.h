// A picture: its size is known as soon as it is loaded (even with no GPU), its
// pixels are decoded when a renderer first needs them, on a worker thread when
// the loader allows. Size 0 means "nothing to draw".
//
// Once the GPU holds a copy, a picture that can be read again from its file
// lets its pixels go (dropPixels); asking for them later reads the file again.
// Pictures given their pixels directly (setPixels) keep them.
//
// Small pictures may be packed into a shared page (see TextureCache): they are
// drawn from the page's texture at their place in it, and batch with every
// other picture of that page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class DecodeJob;
class DecodeQueue;

// The part of a picture that holds any pixel not wholly clear, in its pixels
// (y counted down from the top row); `known` is false until someone looked.
struct ShownBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool known = false;
};

// RGBA8 rows, top row first (as files store them).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = false;
    // Filled by loaders that looked (findShownBox), so drawing may leave out the rest.
    ShownBox shown;
    // Filled by loaders that looked (isOneColour): every pixel alike, so the GPU
    // needs only one of them (a dimming veil the size of the screen, say).
    bool oneColour = false;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Looks at every pixel's alpha.
ShownBox findShownBox(const Image& img);
bool isOneColour(const Image& img);

class Texture : public RefCounted {
public:
    Texture() = default;
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    ~Texture() override;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Pixels, premultiplied, decoded on first use (waiting for a worker that is on it).
    const Image& pixels();
    // `decode` gives the pixels; with a queue it may run on a worker thread, so
    // it must share nothing with the main thread. `reload`, when given, gives
    // them again after dropPixels() let them go.
    void setLoader(std::function<Image()> decode, std::function<Image()> reload = nullptr,
                   std::weak_ptr<DecodeQueue> queue = {});
    void setPixels(Image img);
    // Pixels decoded elsewhere from this texture's own source: taken when it has
    // none and was never uploaded. Unlike setPixels it keeps the revision and
    // the way back to the file.
    void offerPixels(Image img);
    bool hasPixels() const { return decoded_; }
    // Starts decoding on a worker when there is a queue and something to decode.
    void prefetch();
    // Could pixels() answer without decoding or waiting?
    bool pixelsReady() const;
    // Is a worker decoding it right now (or about to)?
    bool decodingElsewhere() const;
    // Lets the decoded pixels go when they can be had again (a loader with a reload).
    void dropPixels();
    // Can its pixels be read again from their source (after dropPixels, or a lost GPU copy)?
    bool canReload() const { return bool(reload_); }
    // Where its pixels are not clear, once decoded pixels told (drawing may
    // leave out the rest); unknown for pictures given their pixels.
    const ShownBox& shownBox() const { return shown_; }

    // ---- shared pages ---------------------------------------------------------
    // Pixels kept free around each packed picture (its edge is repeated there).
    static constexpr int kPageBorder = 1;
    // A page: storage for packed pictures, with no pixels of its own.
    static RefPtr<Texture> makePage(int width, int height);
    bool isPage() const { return isPage_; }
    // The page this picture is packed into (null when it stands alone) and the
    // picture's top-left pixel in it.
    Texture* page() const { return page_.get(); }
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }
    void placeInPage(RefPtr<Texture> page, int x, int y);

    // Renderer's own handle (a GL texture name); 0 = not uploaded yet.
    uint32_t gpuHandle = 0;
    // Bumped whenever pixels change so the renderer re-uploads.
    uint32_t revision = 0;
    // The revision the GPU copy holds.
    uint32_t gpuRevision = 0;
    // A packed picture: the page's GL name it was last uploaded into (0 = none).
    uint32_t gpuPageHandle = 0;
    // The renderer's frame count when it last drew (or uploaded) this picture.
    uint64_t gpuLastDrawn = 0;
    // Set by the renderer that made gpuHandle: a dying texture leaves its handle
    // there, and the renderer frees it on its own thread (Texture knows no GL).
    std::shared_ptr<std::vector<uint32_t>> gpuReleaseQueue;
    // Canvases draw upside down in GL; sprites showing them flip v.
    bool flippedV = false;

private:
    void takeDecoded(Image img);

    std::string name_;
    int width_ = 0, height_ = 0;
    std::function<Image()> loader_;
    std::function<Image()> reload_;
    std::weak_ptr<DecodeQueue> queue_;
    std::shared_ptr<DecodeJob> job_;
    Image image_;
    bool decoded_ = false;
    ShownBox shown_;
    bool isPage_ = false;
    RefPtr<Texture> page_;
    int pageX_ = 0, pageY_ = 0;
};

}  // namespace engine
