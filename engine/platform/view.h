// Maps the design canvas onto the window. With a fixed width the whole design
// width shows and the visible height follows the window; fixed height the other way.
#pragma once

#include <string>

#include "engine/scene/geometry.h"

namespace engine {

enum class FitPolicy { FixedWidth, FixedHeight };

class View {
public:
    // The drawable size in pixels (what start-up sees as the window size).
    Size windowSize() const { return window_; }
    void setWindowSize(Size px) { window_ = px; }

    void setDesign(Size design, FitPolicy policy) { design_ = design; policy_ = policy; }
    Size designSize() const { return design_; }
    FitPolicy policy() const { return policy_; }

    // The visible area in design units; its origin is (0, 0).
    Size visibleSize() const;
    // Pixels per design unit.
    float pixelsPerUnit() const;
    // A window point in pixels (origin top-left, y down) to visible design units.
    Vec2 windowToDesign(Vec2 px) const;

    bool created() const { return created_; }
    void create(std::string name) { name_ = std::move(name); created_ = true; }
    const std::string& name() const { return name_; }

    float frameInterval = 1.0f / 60.0f;
    float contentScale = 1.0f;

private:
    Size window_{640, 1136};
    Size design_{640, 1136};
    FitPolicy policy_ = FitPolicy::FixedWidth;
    bool created_ = false;
    std::string name_;
};

}  // namespace engine
