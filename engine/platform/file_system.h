// Where files come from: asset folders searched in order, and the writable directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    void addAssetDir(std::string dir) { assetDirs_.push_back(std::move(dir)); }
    const std::vector<std::string>& assetDirs() const { return assetDirs_; }
    void setWritableDir(std::string dir);
    // Always ends with '/'; created on first use.
    const std::string& writableDir() const { return writableDir_; }

    // An absolute path is taken as it is; a relative name is looked for in the
    // writable directory first, then in the asset folders. "" when not found.
    std::string resolve(const std::string& name) const;
    std::optional<std::vector<uint8_t>> read(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    // Writes to a temporary file beside `path`, then renames it over `path`, so a
    // reader sees the old file or the whole new one.
    static bool writeAtomic(const std::string& path, const void* data, size_t size);
    static bool exists(const std::string& path);

private:
    std::vector<std::string> assetDirs_;
    std::string writableDir_ = "./";
};

}  // namespace engine
