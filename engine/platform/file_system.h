// Where files come from: asset folders searched in order, and the writable directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// `dir` and `name` with one '/' between them, however either was written
// ("data" or "data/", "a.png" or "/a.png"); an empty `dir` leaves `name` as it is.
std::string joinPath(const std::string& dir, const std::string& name);

class FileSystem {
public:
    void addAssetDir(std::string dir) { assetDirs_.push_back(std::move(dir)); }
    const std::vector<std::string>& assetDirs() const { return assetDirs_; }
    void setWritableDir(std::string dir);
    // Always ends with '/'; created on first use.
    const std::string& writableDir() const { return writableDir_; }
    // The full path of `name` inside the writable directory.
    std::string inWritableDir(const std::string& name) const { return joinPath(writableDir_, name); }

    // An absolute path is taken as it is; a relative name is looked for in the
    // writable directory first, then in the asset folders. "" when not found.
    std::string resolve(const std::string& name) const;
    std::optional<std::vector<uint8_t>> read(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    // Writes to a temporary file beside `path`, then renames it over `path`, so a
    // reader sees the old file or the whole new one. Only a regular file or a new
    // path is written: a directory, link, pipe or device there is left alone and
    // the write fails (why says so).
    static bool writeAtomic(const std::string& path, const void* data, size_t size, std::string* why = nullptr);
    // "" when `path` may be written: it is a regular file or does not exist yet,
    // in a directory that does. Otherwise what stands in the way.
    static std::string unwritableReason(const std::string& path);
    // Removes the temporary files that writeAtomic left beside `path` when its
    // process died mid-write (their process is gone).
    static void removeStaleTemporaries(const std::string& path);
    static bool exists(const std::string& path);
    // True for a name a data file may use to point at another file: relative,
    // without "..", so it stays inside the asset folders and the writable directory.
    static bool isContainedName(const std::string& name);

private:
    std::vector<std::string> assetDirs_;
    std::string writableDir_ = "./";
};

}  // namespace engine
