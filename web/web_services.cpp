/*
 * Carries out the engine's system requests with standard C output and time calls and small
 * JavaScript functions. Strings cross as C pointers and are decoded during the call, so nothing
 * keeps them afterwards.
 */
#include "web/web_services.h"

#include <cstdio>
#include <ctime>

#include <emscripten/emscripten.h>

namespace web {

namespace {

EM_JS(void, web_open_link, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

// Text, never markup: the note's words go in as text nodes.
EM_JS(void, web_message_box, (const char* title, const char* text), {
    const note = document.createElement('div');
    note.className = 'marigold-note';
    const heading = document.createElement('strong');
    heading.textContent = UTF8ToString(title);
    const words = document.createElement('p');
    words.textContent = UTF8ToString(text);
    note.appendChild(heading);
    note.appendChild(words);
    note.addEventListener('pointerdown', () => note.remove());
    document.body.appendChild(note);
});

}  // namespace

void WebServices::log(const std::string& tag, const std::string& text) {
    std::printf("[%s] %s\n", tag.c_str(), text.c_str());
}

void WebServices::openLink(const std::string& url) {
    // An empty address would still open a blank tab.
    if (!url.empty()) web_open_link(url.c_str());
}

// Returns at once without waiting for the player; each call adds its own note, and a touch removes
// just that one.
void WebServices::messageBox(const std::string& title, const std::string& text) {
    web_message_box(title.c_str(), text.c_str());
}

// Whole seconds since the Unix epoch.
int64_t WebServices::now() const { return int64_t(std::time(nullptr)); }

}  // namespace web
