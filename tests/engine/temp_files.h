// A temporary folder that removes itself, and small picture files written into it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image_io.h"

namespace testing_files {

// Owns a fresh folder for the life of the object and deletes it with all its contents at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marigold-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern must be a writable string; on failure
        // path_ stays empty.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // The error_code overload reports a failed removal here instead of throwing from the
        // destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with '/'.
    std::string dir() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return dir() + name; }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(file(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }

private:
    std::string path_;
};

// A w x h picture filled with one straight-alpha colour.
inline engine::Image solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    engine::Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel, with no padding between rows.
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

// Opaque white unless told otherwise.
inline std::vector<uint8_t> solidPng(int w, int h, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                                     uint8_t a = 255) {
    return engine::encodePng(solidImage(w, h, r, g, b, a));
}

}  // namespace testing_files
