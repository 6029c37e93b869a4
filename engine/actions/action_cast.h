// Composites and easing need finite children they can seek; this takes one
// over if it is a TimedAction and leaves it alone otherwise.
#pragma once

#include <memory>

#include "engine/actions/action.h"

namespace engine {

inline std::unique_ptr<TimedAction> takeTimed(ActionPtr& a) {
    auto* t = dynamic_cast<TimedAction*>(a.get());
    if (!t) return nullptr;
    (void)a.release();
    return std::unique_ptr<TimedAction>(t);
}

inline bool isTimed(const ActionPtr& a) { return dynamic_cast<const TimedAction*>(a.get()) != nullptr; }

}  // namespace engine
