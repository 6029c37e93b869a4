// Text from the command line or a script, made safe to echo in a message: in
// single quotes, control characters escaped, cut to a readable length.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

inline std::string quoteInput(std::string_view text, size_t longest = 80) {
    std::string out = "'";
    size_t shown = 0;
    for (char ch : text) {
        if (shown == longest) {
            out += "...(" + std::to_string(text.size()) + " characters)";
            break;
        }
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out += ch;
        }
        ++shown;
    }
    return out + "'";
}

}  // namespace host
