/*
 * Turns a skeleton file and its atlas into shared skeleton data. Both texts are read, the atlas is
 * parsed and each page gets a texture before the atlas is moved into the skeleton parser. A failed
 * step gives null, which the renderer's constructor stores as it is.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "engine/platform/engine.h"

namespace engine {

namespace {

std::string directoryOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    // The slash is kept so a page name can be appended directly: "a/b.atlas" gives "a/", and a
    // bare file name gives "".
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

RefPtr<SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    auto atlasText = e->files().readText(atlasFile);
    auto json = e->files().readText(skeletonFile);
    if (!atlasText) e->reportAsset(atlasFile, "missing atlas");
    if (!json) e->reportAsset(skeletonFile, "missing skeleton");
    // Tested after both reports, so one load names both files when both are missing.
    if (!atlasText || !json) return nullptr;
    auto atlas = parseAtlas(*atlasText);
    if (!atlas) {
        e->reportAsset(atlasFile, "damaged atlas");
        return nullptr;
    }
    std::string dir = directoryOf(atlasFile);
    for (AtlasPage& page : atlas->pages) {
        // A page name read from the atlas may not reach outside the game's folders.
        if (!FileSystem::isContainedName(page.file)) {
            page.texture = make<Texture>(page.file, 0, 0);
            continue;
        }
        page.texture = e->textures().get(dir + page.file);
        // With an empty dir this would repeat the same lookup.
        if (page.texture->empty() && !dir.empty()) page.texture = e->textures().get(page.file);
    }
    return parseSkeletonData(*json, std::move(*atlas), scale);
}

SkeletonRenderer::SkeletonRenderer(const std::string& skeletonFile, const std::string& atlasFile, float scale)
    : data_(loadSkeletonData(skeletonFile, atlasFile, scale)) {}

}  // namespace engine
