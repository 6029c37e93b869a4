// Text files of the writable directory kept in the browser's localStorage,
// one item a file under "marigold:" and its path, so they survive a reload.
// Without localStorage (a private window may refuse it) nothing is kept and
// the game starts afresh each time, as on a first launch.
#pragma once

#include "engine/storage/persistence.h"

namespace engine {

class LocalStoragePersistence : public Persistence {
public:
    void restore(const std::string& path) override;
    bool keep(const std::string& path) override;
};

}  // namespace engine
