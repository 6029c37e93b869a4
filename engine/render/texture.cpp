#include "engine/render/texture.h"

namespace engine {

const Image& Texture::pixels() {
    if (!decoded_) {
        decoded_ = true;
        if (loader_) image_ = loader_();
        loader_ = nullptr;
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
