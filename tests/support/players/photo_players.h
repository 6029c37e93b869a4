// The photo shoot (level 13) played by touches, the way a child would: a free
// backdrop from the strip, the camera, and the frame's Close once the photo shows.
#pragma once

#include <string>

#include "engine/ui/image_widget.h"
#include "tests/support/game_driver.h"

namespace photo_players {

// The strip's thumbnail showing `file`, or null.
inline engine::Node* thumbnail(GameDriver& d, const std::string& file) {
    auto found = d.find([&](engine::Node* n) {
        auto* w = dynamic_cast<engine::ImageWidget*>(n);
        return w && w->texture() && w->texture()->name() == file;
    });
    return found.empty() ? nullptr : found.front();
}

// The photo shown in the frame, or null.
inline engine::Node* framedPhoto(GameDriver& d) {
    const std::string name = "/Crop_Photo.png";
    auto found = d.find([&](engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        const std::string& f = s ? s->pictureFile() : std::string();
        return f.size() >= name.size() && f.compare(f.size() - name.size(), name.size(), name) == 0;
    });
    return found.empty() ? nullptr : found.front();
}

// The camera's photo, with the photo shoot running: true once the photo shows in its frame.
inline bool takePhoto(GameDriver& d) {
    engine::Node* camera = d.findPicture("Camera.png");
    if (!camera) return false;
    d.tap(camera);
    d.run(2.1);  // the crop comes after 1 s, the frame after 2 s
    return framedPhoto(d) != nullptr;
}

// The crop view of the last photo, or null.
inline engine::Node* photoCropView(GameDriver& d) {
    auto found = d.find([](engine::Node* n) { return n->name() == "Demo_1_View"; });
    return found.empty() ? nullptr : found.front();
}

}  // namespace photo_players

// Starts with the photo shoot running; true when the photo was framed, the
// frame closed and Next shows.
inline bool playPhotoShoot(GameDriver& d) {
    // The third backdrop: free, and in view without scrolling the strip.
    engine::Node* thumb = photo_players::thumbnail(d, "Photo_Shoot_Thum_3.png");
    if (!thumb) return false;
    d.tap(thumb);
    d.run(0.5);

    if (!photo_players::takePhoto(d)) return false;

    engine::Node* close = d.findPicture("Close.png");
    if (!close) return false;
    d.tap(close);
    d.run(0.6);
    engine::Node* next = d.findPicture("Next.png");
    return next && next->visible() && !photo_players::framedPhoto(d);
}
