// A button with normal, pressed and disabled pictures. Its content size is the
// normal picture's size; it shows the pressed picture while its touch is held
// inside it (or while highlighted) and the disabled one while disabled. A
// missing pressed or disabled picture falls back to the normal one. Anchored at
// its centre; touch enabled from the start.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
public:
    // Empty names mean "no picture".
    explicit Button(const std::string& normal = "", const std::string& pressed = "",
                    const std::string& disabled = "");
    const char* kind() const override { return "button"; }

    void setPictures(const std::string& normal, const std::string& pressed = "",
                     const std::string& disabled = "");
    Texture* normalPicture() const { return normal_.get(); }
    Texture* pressedPicture() const { return pressedPic_.get(); }
    Texture* disabledPicture() const { return disabled_.get(); }
    // The picture drawn now.
    Texture* shownPicture() const;

    void draw(DrawPass& pass, const Affine& world, uint8_t opacity) override;

private:
    RefPtr<Texture> normal_, pressedPic_, disabled_;
};

}  // namespace engine
