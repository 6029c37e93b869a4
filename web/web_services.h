// The page's system services: log lines go to the browser's console, links
// open in a new tab, a message box is a note over the game that a touch
// closes, and the wall clock is the browser's.
#pragma once

#include "engine/platform/services.h"

namespace web {

class WebServices : public engine::SystemServices {
public:
    void log(const std::string& tag, const std::string& text) override;
    void openLink(const std::string& url) override;
    void messageBox(const std::string& title, const std::string& text) override;
    int64_t now() const override;
};

}  // namespace web
