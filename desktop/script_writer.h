// Writes what a session sent as a script that sends it again in the same
// frames: a wait for every gap, then one line a touch phase, key or host
// callback (a touch or key line steps one frame, as the headless run plays it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/session.h"

namespace host {

// The script lines of `sent`, for a run whose script starts at frame `from` and
// ends at frame `to`. "" with a message in `error` when the inputs cannot be
// played again as lines (two in one frame, a cancelled touch, a key other than back).
std::string writeScript(const std::vector<SentInput>& sent, uint64_t from, uint64_t to, std::string& error);

// "wait S", S the shortest number of seconds that the headless run turns into `frames` frames.
std::string waitLine(int64_t frames);

}  // namespace host
