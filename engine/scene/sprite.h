// A sprite shows one picture (or a rectangle of it). Its content size is the
// picture's size; a picture that cannot be loaded gives size 0 and draws nothing.
#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // Loads through the engine's texture cache.
    explicit Sprite(const std::string& file);
    explicit Sprite(RefPtr<Texture> texture);
    // `region` is in picture pixels, y counted down from the top row.
    Sprite(RefPtr<Texture> texture, Rect region);
    const char* kind() const override { return "sprite"; }

    // A new picture also sets the content size.
    void setPicture(const std::string& file);
    void setTexture(RefPtr<Texture> texture);
    void setTexture(RefPtr<Texture> texture, Rect region);
    Texture* texture() const { return texture_.get(); }
    // The file the picture came from ("" for none).
    const std::string& pictureFile() const;
    Rect region() const { return region_; }

    // Mirrors the picture only; the box stays.
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc b) { blend_ = b; }

    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;

private:
    RefPtr<Texture> texture_;
    Rect region_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
};

}  // namespace engine
