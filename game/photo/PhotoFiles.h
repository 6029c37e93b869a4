// The photo shoot's two pictures, "Saved_Image.png" and "Crop_Photo.png", in the
// writable directory. They are encoded and written in the background, so no
// frame waits for them, and shown from memory at once: a sprite of the file's
// path gets the new pixels before the file is there, and even if it never is.
#pragma once

#include <string>

#include "engine/render/render_canvas.h"

// The full path of `name` in the writable directory.
std::string photoPath(const std::string& name);

// Saves the canvas as `name` in the writable directory. A failed write is
// logged and leaves the older file whole; the new picture still shows.
void savePhoto(engine::RenderCanvas& canvas, const std::string& name);
