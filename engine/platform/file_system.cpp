/*
 * Turns names into paths, reads whole files and replaces files in one step. Reads go through
 * resolve(), where a file in the writable directory hides an asset of the same name. writeAtomic()
 * takes a path as given, without that search, and fills a temporary file before renaming it. The
 * process id in the temporary's name later tells removeStaleTemporaries() whether the writer is
 * still running.
 */
#include "engine/platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

// "data//" and "/a.png" give "data/a.png". A dir made only of slashes shrinks to nothing, so "/"
// and "a.png" give "/a.png".
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    size_t end = dir.find_last_not_of('/');
    std::string head = end == std::string::npos ? std::string() : dir.substr(0, end + 1);
    size_t start = name.find_first_not_of('/');
    return head + "/" + (start == std::string::npos ? std::string() : name.substr(start));
}

void FileSystem::setWritableDir(std::string dir) {
    if (dir.empty()) dir = "./";
    if (dir.back() != '/') dir += '/';
    std::error_code ec;
    // A failure here is not reported; it shows later, when a write finds no directory.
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
    // Opened at the end so that tellg() gives the size; a failed tellg() is negative and counts as
    // zero bytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole size; a file that changes meanwhile gives what could be read.
    std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::optional<std::string> FileSystem::readText(const std::string& name) const {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::isContainedName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // Compared part by part: "a/../b.png" is refused, but "a..b.png" passes.
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return name.find('\0') == std::string::npos;
}

std::string FileSystem::unwritableReason(const std::string& path) {
    if (path.empty()) return "no file name";
    std::error_code ec;
    // symlink_status does not follow links, so a link is seen as itself even when its target is
    // gone.
    fs::file_status link = fs::symlink_status(path, ec);
    if (fs::exists(link)) {
        if (fs::is_symlink(link)) return path + " is a symbolic link";
        if (fs::is_directory(link)) return path + " is a directory";
        if (!fs::is_regular_file(link)) return path + " is not a regular file";
        return "";
    }
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, ec)) return "no directory " + parent.string();
    return "";
}

void FileSystem::removeStaleTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // For "save.json", the name "save.json.tmp4321-987" leaves "4321-987", and so process
        // 4321. Files with this process's own id are skipped, as another thread may be writing
        // one.
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        // Our own names: <file>.tmp<pid>-<thread>; a live process may still be writing.
        std::string rest = name.substr(prefix.size());
        auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || rest.find_first_not_of("0123456789-") != std::string::npos) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as a lack of permission, leaves the file in place.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

bool FileSystem::writeAtomic(const std::string& path, const void* data, size_t size, std::string* why) {
    if (std::string reason = unwritableReason(path); !reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    // Unique per process and thread, so two writers never share a temporary file.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        if (why) *why = "cannot write beside " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size;
    // The call stands before "&& ok" so that it runs even after an earlier failure; the file must
    // be closed in any case.
    ok = std::fflush(f) == 0 && ok;
    // Flushed to disk before the rename, or a crash could leave the new name on incomplete data.
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // After a failed write the rename is not tried, so the old file stays and only the temporary
    // is removed.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (why) *why = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
