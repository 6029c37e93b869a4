/*
 * Copies text files between Emscripten's in-memory file system and the browser's localStorage, in
 * JavaScript bodies that the two methods at the end call with the path.
 */
#include "engine/storage/web_local_storage.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// A missing item leaves the file system as it was, while a stored empty text still writes an empty
// file. Parent folders are made first because writeFile does not create them.
EM_JS(void, web_storage_restore, (const char* path), {
    const name = UTF8ToString(path);
    let text = null;
    try {
        text = window.localStorage.getItem('marigold:' + name);
    } catch (e) {
        return;
    }
    if (text === null) return;
    const slash = name.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(name.substring(0, slash));
    FS.writeFile(name, text);
});

EM_JS(int, web_storage_keep, (const char* path), {
    const name = UTF8ToString(path);
    try {
        window.localStorage.setItem('marigold:' + name, FS.readFile(name, { encoding: 'utf8' }));
        return 1;
    } catch (e) {
        return 0;  // no such file, no localStorage, or it is full
    }
});

}  // namespace

void LocalStoragePersistence::restore(const std::string& path) { web_storage_restore(path.c_str()); }

bool LocalStoragePersistence::keep(const std::string& path) { return web_storage_keep(path.c_str()) != 0; }

}  // namespace engine
