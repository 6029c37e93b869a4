// Where files of the writable directory outlive the program. On the desktop
// and on phones they are files on a disk already; a browser holds its files in
// memory, so there they are copied into the page's own storage
// (web_local_storage.h).
#pragma once

#include <string>

namespace engine {

class Persistence {
public:
    virtual ~Persistence() = default;
    // Puts the kept copy of `path` in place; call before anything reads it.
    virtual void restore(const std::string& path) = 0;
    // Keeps what `path` holds now; false when it could not be kept.
    virtual bool keep(const std::string& path) = 0;
};

// Files on a disk keep themselves.
class DiskPersistence : public Persistence {
public:
    void restore(const std::string&) override {}
    bool keep(const std::string&) override { return true; }
};

}  // namespace engine
