#include "engine/render/texture.h"

namespace engine {

Texture::~Texture() {
    if (gpuHandle && gpuReleaseQueue) gpuReleaseQueue->push_back(gpuHandle);
}

const Image& Texture::pixels() {
    if (!decoded_) {
        decoded_ = true;
        if (loader_) image_ = loader_();
        loader_ = nullptr;
        // Damage past the header shows only now: the texture becomes empty and draws nothing.
        if (image_.empty() || image_.width != width_ || image_.height != height_) {
            image_ = {};
            width_ = height_ = 0;
        }
    }
    return image_;
}

void Texture::setPixels(Image img) {
    width_ = img.width;
    height_ = img.height;
    image_ = std::move(img);
    decoded_ = true;
    loader_ = nullptr;
    ++revision;
}

}  // namespace engine
