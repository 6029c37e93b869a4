// A scene is the root of one screen's tree. The scene manager runs one at a time.
#pragma once

#include "engine/scene/layer.h"

namespace engine {

class Scene : public Layer {
public:
    Scene() = default;
    const char* kind() const override { return "scene"; }
};

}  // namespace engine
