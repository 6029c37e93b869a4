// Loads a skeleton description and its atlas (with the page pictures) into
// shared skeleton data, and makes animation nodes from them. The game keeps
// one per skeleton in its cache.
#pragma once

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

// Reads both files through the engine's files; page pictures come from the
// texture cache, looked up beside the atlas first. Null when either file is
// missing or damaged; a missing page picture loads but draws nothing.
RefPtr<SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                      float scale = 1);

class SkeletonRenderer : public RefCounted {
public:
    SkeletonRenderer(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    static RefPtr<SkeletonRenderer> create(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale = 1) {
        return make<SkeletonRenderer>(skeletonFile, atlasFile, scale);
    }

    // Null when the files could not be read.
    SkeletonData* data() const { return data_.get(); }
    const RefPtr<SkeletonData>& sharedData() const { return data_; }
    // A fresh node on these data (it shows nothing when they are null).
    RefPtr<SkeletonAnimation> makeAnimation() const { return make<SkeletonAnimation>(data_); }

private:
    RefPtr<SkeletonData> data_;
};

}  // namespace engine
