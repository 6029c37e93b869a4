/*
 * Each way of giving a picture, by file name or as a texture, ends in setTexture, which stores it
 * and resizes the widget.
 */
#include "engine/ui/image_widget.h"

#include "engine/ui/picture.h"

namespace engine {

ImageWidget::ImageWidget() { setAnchor({0.5f, 0.5f}); }

ImageWidget::ImageWidget(const std::string& file) : ImageWidget() { setPicture(file); }

ImageWidget::ImageWidget(RefPtr<Texture> texture) : ImageWidget() { setTexture(std::move(texture)); }

void ImageWidget::setPicture(const std::string& file) { setTexture(loadPicture(file)); }

void ImageWidget::setTexture(RefPtr<Texture> texture) {
    texture_ = std::move(texture);
    setContentSize(pictureSize(texture_.get()));
}

void ImageWidget::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    // The box is the content size, so a size set after the picture stretches it.
    Size s = contentSize();
    drawPicture(pass, *this, texture_.get(), world, {0, 0, s.width, s.height}, opacity);
}

}  // namespace engine
