/*
 * Holds three pictures and picks one afresh at each draw from the widget's enabled, pressed and
 * highlighted state, so a change of state needs no picture update here.
 */
#include "engine/ui/button.h"

#include "engine/ui/picture.h"

namespace engine {

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    setAnchor({0.5f, 0.5f});
    setTouchEnabled(true);
    setPictures(normal, pressed, disabled);
}

void Button::setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = loadPicture(normal);
    pressedPic_ = loadPicture(pressed);
    disabled_ = loadPicture(disabled);
    // Only the normal picture sets the size, so the button's box does not change when another
    // picture shows.
    setContentSize(pictureSize(normal_.get()));
}

Texture* Button::shownPicture() const {
    auto usable = [](const RefPtr<Texture>& t) { return t && !t->empty(); };
    if (!enabled() && usable(disabled_)) return disabled_.get();
    if (enabled() && (pressed() || highlighted()) && usable(pressedPic_)) return pressedPic_.get();
    return normal_.get();
}

void Button::draw(DrawPass& pass, const Affine& world, uint8_t opacity) {
    Texture* t = shownPicture();
    Size own = pictureSize(t);
    // In a 100 x 40 box a 90 x 36 picture starts at 5, 2; a larger one starts below zero and
    // overhangs evenly.
    Size box = contentSize();
    // A pressed picture of another size stays centred on the button.
    Rect r((box.width - own.width) / 2, (box.height - own.height) / 2, own.width, own.height);
    drawPicture(pass, *this, t, world, r, opacity);
}

}  // namespace engine
