// Pictures the game writes go to the player as downloads: the photo shoot
// keeps its photos in the writable directory, which in a browser lives only
// as long as the page.
#pragma once

#include <string>

namespace web {

// Offers the file at `path` as a download named `name`.
void download(const std::string& path, const std::string& name);

// Offers every PNG file in `dir` that is new or was written again since the
// last look. The first look only takes note of what is there.
void downloadNewPictures(const std::string& dir);

}  // namespace web
