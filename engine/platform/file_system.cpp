#include "engine/platform/file_system.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

void FileSystem::setWritableDir(std::string dir) {
    if (dir.empty()) dir = "./";
    if (dir.back() != '/') dir += '/';
    std::error_code ec;
    fs::create_directories(dir, ec);
    writableDir_ = std::move(dir);
}

bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string FileSystem::resolve(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return exists(name) ? name : "";
    if (exists(writableDir_ + name)) return writableDir_ + name;
    for (auto& d : assetDirs_) {
        std::string p = d.empty() || d.back() == '/' ? d + name : d + "/" + name;
        if (exists(p)) return p;
    }
    return "";
}

std::optional<std::vector<uint8_t>> FileSystem::read(const std::string& name) const {
    std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> FileSystem::readText(const std::string& name) const {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::writeAtomic(const std::string& path, const void* data, size_t size) {
    // Unique per process and thread, so two writers never share a temporary file.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
