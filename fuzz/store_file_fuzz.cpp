// Store files: whatever a damaged phone leaves in store.json loads without
// undefined behaviour, every value reads back in every type, and a flush works.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("marigold-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "store.json").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::KeyValueStore store(path);
    for (const char* key : {"CompleteLevel", "isMusicOn", "SoundOn", "Hint_Counter", "a", "v", ""}) {
        store.getInt(key);
        store.getBool(key);
        store.getFloat(key);
        store.getString(key);
    }
    store.setInt("CompleteLevel", 3);
    store.flush();
    engine::KeyValueStore again(path);
    if (again.getInt("CompleteLevel") != 3) __builtin_trap();
    return 0;
}
