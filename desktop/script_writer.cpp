/*
 * Turns recorded inputs back into script text that plays them in the same frames. writeScript
 * keeps a running frame number, fills each gap before an input with wait lines, and moves on by
 * one frame for a touch or key, as the player does, but not for a host callback. The inputs must
 * come in frame order; one that cannot be expressed gives an error and an empty script.
 */
#include "desktop/script_writer.h"

#include <algorithm>
#include <cstdio>

#include "desktop/limits.h"
#include "engine/input/listeners.h"

namespace host {

namespace {

// Nine digits bring a float back exactly.
std::string coordinates(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", double(p.x), double(p.y));
    return text;
}

// Null for a cancelled touch, which writeScript reports as an error.
const char* touchVerb(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began: return "down";
    case engine::TouchPhase::Moved: return "move";
    case engine::TouchPhase::Ended: return "up";
    case engine::TouchPhase::Cancelled: break;
    }
    return nullptr;
}

}  // namespace

// One frame gives 500 / 3 = 166 units, so "wait 0.0166", and 0.0166 * 60 = 0.996 rounds up to one
// frame. Rounding to 0.0167 would give 1.002 and so two frames.
std::string waitLine(int64_t frames) {
    // Ten-thousandths, rounded down: the run rounds seconds * 60 up to whole frames.
    int64_t units = frames * 500 / 3;
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%04lld", static_cast<long long>(units / 10000),
                  static_cast<long long>(units % 10000));
    // The point stops the stripping, so 600 frames go from "10.0000" to "10" and not to "1".
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return "wait " + s;
}

std::string writeScript(const std::vector<SentInput>& sent, uint64_t from, uint64_t to, std::string& error) {
    std::string out;
    uint64_t frame = from;  // the frame the next line starts in
    auto waitUntil = [&](uint64_t until) {
        // One wait line holds at most the longest wait a script takes.
        constexpr int64_t kLongest = int64_t(kMaxRunSeconds) * 60;
        // Longer gaps become several wait lines, since the parser refuses a wait above
        // kMaxRunSeconds.
        while (frame < until) {
            int64_t n = std::min<int64_t>(int64_t(until - frame), kLongest);
            out += waitLine(n) + "\n";
            frame += uint64_t(n);
        }
    };
    auto fail = [&](uint64_t at, const std::string& why) {
        error = "frame " + std::to_string(at) + ": " + why;
        return std::string();
    };
    for (const SentInput& in : sent) {
        // A touch at frame 5 leaves frame at 6, so another input at 5 is refused. Host callbacks
        // take no frame: several may share one, and a touch may follow them in it.
        if (in.frame < frame)
            return fail(in.frame, "a second input in one frame, or one before the script starts");
        waitUntil(in.frame);
        switch (in.kind) {
        case SentInput::Kind::Touch: {
            const char* verb = touchVerb(in.phase);
            if (!verb) return fail(in.frame, "a cancelled touch has no script line");
            out += std::string(verb) + " " + coordinates(in.at) + "\n";
            ++frame;
            break;
        }
        case SentInput::Kind::Key:
            if (in.keyCode != engine::kKeyBack) return fail(in.frame, "key " + std::to_string(in.keyCode) + " has no script line");
            out += "key back\n";
            ++frame;
            break;
        case SentInput::Kind::Host:
            out += "host " + in.host + "\n";
            break;
        }
    }
    // The last touch or key needs its own frame, so after one at frame 5 the run must reach at
    // least 6.
    if (to < frame) return fail(to, "the run ends before its last input has been played");
    waitUntil(to);
    return out;
}

}  // namespace host
