// Pictures for widgets: loading through the engine's texture cache and drawing
// one picture as a quad. Shared by buttons and image widgets.
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class DrawPass;
class Node;

// Null for an empty name (a button without a pressed picture); otherwise the
// cached texture, which is empty (size 0) when the file cannot be read.
RefPtr<Texture> loadPicture(const std::string& file);

// Size of a picture in design units; 0 x 0 for none.
Size pictureSize(const Texture* texture);

// Draws the whole picture into `box` (node space) for `node`.
void drawPicture(DrawPass& pass, const Node& node, Texture* texture, const Affine& world, Rect box,
                 uint8_t opacity);

}  // namespace engine
