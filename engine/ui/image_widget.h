// A picture that can take touches (off until switched on). Its content size is
// the picture's size; anchored at its centre like a sprite. A picture that
// cannot be loaded gives size 0 and draws nothing.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class ImageWidget : public Widget {
public:
    ImageWidget();
    explicit ImageWidget(const std::string& file);
    explicit ImageWidget(RefPtr<Texture> texture);
    const char* kind() const override { return "imagewidget"; }

    // A new picture also sets the content size.
    void setPicture(const std::string& file);
    void setTexture(RefPtr<Texture> texture);
    Texture* texture() const { return texture_.get(); }

    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
