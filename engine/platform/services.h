// What the engine asks of the system it runs on: a log, links, message boxes
// and a wall clock. Hosts supply their own; tests use the recording one.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace engine {

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void log(const std::string& tag, const std::string& text) = 0;
    // The address is handed to the system as one argument, never through a shell.
    virtual void openLink(const std::string& url) = 0;
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
    // Wall clock in whole seconds.
    virtual int64_t now() const = 0;
};

// Keeps everything it is told; the clock only moves when told to.
class RecordingServices : public SystemServices {
public:
    struct Entry { std::string kind, a, b; };
    void log(const std::string& tag, const std::string& text) override { entries.push_back({"log", tag, text}); }
    void openLink(const std::string& url) override { entries.push_back({"link", url, ""}); }
    void messageBox(const std::string& t, const std::string& x) override { entries.push_back({"messagebox", t, x}); }
    int64_t now() const override { return clock; }
    std::vector<Entry> entries;
    int64_t clock = 1'700'000'000;
};

}  // namespace engine
