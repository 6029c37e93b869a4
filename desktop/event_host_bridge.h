// The desktop's stand-in for the app's host activity: every static host method
// exists, each call goes to the event log, and it answers "nothing shown"
// (false, 0, "") unless told otherwise. The advert's outcome arrives later
// as a host callback (script "host reward-success" and the like).
#pragma once

#include <map>
#include <string>

#include "engine/platform/event_log.h"
#include "engine/platform/host_bridge.h"

namespace host {

class EventHostBridge : public engine::HostBridge {
public:
    explicit EventHostBridge(engine::EventLog& events) : events_(events) {}

    std::optional<engine::HostValue> callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<engine::HostValue>& args = {}) override;

    // Answers for particular methods, by name.
    std::map<std::string, engine::HostValue> results;

private:
    engine::EventLog& events_;
};

}  // namespace host
