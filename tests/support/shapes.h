// What a screen shows on a long phone or a tablet, held against the design
// shape: named points, each measured from what it belongs to, must not move.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"

namespace shapes {

inline const engine::Size kDesignShape{640, 1136};

// Named points, each measured from what it belongs to.
using Spots = std::vector<std::pair<std::string, engine::Vec2>>;

// Where a node's own point (its anchor) shows.
inline engine::Vec2 worldOf(const engine::Node* n) {
    return n->parent() ? n->parent()->toWorldSpace(n->position()) : n->position();
}

// Every spot measured here is where it is on the design shape, within `tolerance` units.
inline void expectAsOnDesignShape(const Spots& design, const Spots& here, float tolerance = 1) {
    ASSERT_EQ(here.size(), design.size());
    for (size_t i = 0; i < here.size(); ++i) {
        SCOPED_TRACE(here[i].first);
        EXPECT_EQ(here[i].first, design[i].first);
        EXPECT_NEAR(here[i].second.x, design[i].second.x, tolerance);
        EXPECT_NEAR(here[i].second.y, design[i].second.y, tolerance);
    }
}

}  // namespace shapes
