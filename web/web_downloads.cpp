/*
 * Finds PNG files written since the previous look at a folder and hands each to the browser as a
 * download. The scan runs in JavaScript and keeps its record on Module, so it lasts between calls;
 * C++ splits the returned list and starts one download per name.
 */
#include "web/web_downloads.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

namespace web {

namespace {

EM_JS(void, web_download, (const char* path, const char* name), {
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        // An unreadable file is dropped silently; a scan has already recorded its write time, so
        // it is offered again only once that changes.
        return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});

// Names and write times seen so far, by folder; returns the PNG files to offer, one a line.
EM_JS(char*, web_new_pictures, (const char* dir), {
    const folder = UTF8ToString(dir);
    const seen = Module.marigoldSeenPictures = Module.marigoldSeenPictures || {};
    const first = !(folder in seen);
    const known = seen[folder] = seen[folder] || {};
    let names;
    try {
        names = FS.readdir(folder);
    } catch (e) {
        names = [];
    }
    const fresh = [];
    for (const name of names) {
        if (!name.toLowerCase().endsWith('.png')) continue;
        // No separator is added, so the folder must end in a slash.
        const written = FS.stat(folder + name).mtime.getTime();
        // A new name has no recorded time, so it differs too.
        if (known[name] !== written && !first) fresh.push(name);
        known[name] = written;
    }
    const text = fresh.join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

}  // namespace

void download(const std::string& path, const std::string& name) { web_download(path.c_str(), name.c_str()); }

void downloadNewPictures(const std::string& dir) {
    char* names = web_new_pictures(dir.c_str());
    std::string list = names ? names : "";
    // The list was allocated with _malloc on the JavaScript side and is owned here.
    std::free(names);
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        // The last name has no newline after it: "a.png\nb.png" gives ends 5 and 11.
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        download(dir + name, name);
        start = end + 1;
    }
}

}  // namespace web
