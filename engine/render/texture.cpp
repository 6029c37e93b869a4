/*
 * Holds one picture's pixels and moves them between waiting, being decoded and decoded. The state
 * is in decoded_, job_ and loader_: prefetch() trades the loader for a job, and pixels() takes the
 * job's result or runs the loader itself. Both results, like those given to offerPixels(), go
 * through takeDecoded(), which checks them against the size already known. setPixels() skips that
 * check and sets a new size, while dropPixels() puts the reload function back as the loader.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/decode_queue.h"

namespace engine {

Texture::~Texture() {
    if (gpuHandle && gpuReleaseQueue) gpuReleaseQueue->push_back(gpuHandle);
}

void Texture::setLoader(std::function<Image()> decode, std::function<Image()> reload, std::weak_ptr<DecodeQueue> queue) {
    loader_ = std::move(decode);
    reload_ = std::move(reload);
    queue_ = std::move(queue);
    job_ = nullptr;
    decoded_ = false;
    image_ = {};
}

void Texture::prefetch() {
    if (decoded_ || job_ || !loader_) return;
    auto queue = queue_.lock();
    if (!queue) return;
    // The job is built from loader_ without moving it, so a refused submit leaves the loader in
    // place for pixels() to run.
    auto job = std::make_shared<DecodeJob>(loader_);
    if (!queue->submit(job)) return;  // no workers: decoded where it is needed
    job_ = std::move(job);
    loader_ = nullptr;
}

bool Texture::pixelsReady() const {
    if (decoded_) return true;
    if (job_) return job_->done();
    return !loader_;
}

bool Texture::decodingElsewhere() const { return !decoded_ && job_ && !job_->done(); }

// Too few bytes leave the box unknown. If every alpha is 0, x1 stays -1 and the box is known but
// has zero size. Visible pixels at columns 2 and 5 of row 3 alone give {2, 3, 4, 1}.
ShownBox findShownBox(const Image& img) {
    ShownBox box;
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) return box;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.rgba.data() + size_t(y) * img.width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < img.width; ++x)
            if (row[x * 4 + 3]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    box.known = true;
    if (x1 >= 0) box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, true};
    return box;
}

bool isOneColour(const Image& img) {
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) return false;
    const size_t n = size_t(img.width) * img.height * 4;
    for (size_t i = 4; i < n; i += 4)
        if (std::memcmp(img.rgba.data() + i, img.rgba.data(), 4) != 0) return false;
    return true;
}

void Texture::takeDecoded(Image img) {
    image_ = std::move(img);
    decoded_ = true;
    if (image_.shown.known) shown_ = image_.shown;
    // Damage past the header shows only now: the texture becomes empty and draws nothing.
    if (image_.empty() || image_.width != width_ || image_.height != height_) {
        image_ = {};
        width_ = height_ = 0;
        reload_ = nullptr;
    }
}

const Image& Texture::pixels() {
    if (!decoded_) {
        Image img;
        if (job_) img = job_->take();
        else if (loader_) img = loader_();
        job_ = nullptr;
        loader_ = nullptr;
        takeDecoded(std::move(img));
    }
    return image_;
}

void Texture::dropPixels() {
    if (!decoded_ || !reload_ || isPage_) return;
    image_ = {};
    decoded_ = false;
    // Copied, not moved, so that a later drop can put the same function back again.
    loader_ = reload_;
}

void Texture::offerPixels(Image img) {
    if (decoded_ || gpuHandle || gpuPageHandle || img.width != width_ || img.height != height_) return;
    // A job still running is let go here, and its result is not taken.
    job_ = nullptr;
    loader_ = nullptr;
    takeDecoded(std::move(img));
}

void Texture::setPixels(Image img) {
    shown_ = {};
    // A packed picture must keep its size; one of another size stands alone.
    if (page_ && (img.width != width_ || img.height != height_)) page_ = nullptr;
    width_ = img.width;
    height_ = img.height;
    image_ = std::move(img);
    decoded_ = true;
    loader_ = nullptr;
    reload_ = nullptr;
    job_ = nullptr;
    ++revision;
}

RefPtr<Texture> Texture::makePage(int width, int height) {
    auto page = make<Texture>("", width, height);
    page->isPage_ = true;
    // Counts as decoded with an empty image, so pixels() returns at once and never reaches
    // takeDecoded(), whose size check would set the page's width and height to 0.
    page->decoded_ = true;
    return page;
}

void Texture::placeInPage(RefPtr<Texture> page, int x, int y) {
    page_ = std::move(page);
    pageX_ = x;
    pageY_ = y;
}

}  // namespace engine
