/*
 * Turns a scene into JSON in two passes over its tree. dumpScene first lets the scene draw into a
 * DrawPass to learn which place each node takes in the draw list, then dumpNode recurses from the
 * scene down and writes one object per node, looking that place up. The two share a DumpContext,
 * which is filled before the recursion and only read during it. The screen's name comes from the
 * same layer that screenClass reports.
 */
#include "desktop/scene_dump.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_pass.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widget.h"

namespace host {

using json = nlohmann::ordered_json;

namespace {

// Floats rounded to 1e-4 so dumps read well and compare across runs.
double num(float v) { return std::round(double(v) * 1e4) / 1e4 + 0.0; }
json pair(float a, float b) { return json::array({num(a), num(b)}); }

// What stays the same through one recursion. firstDraw maps a node to its lowest index in the draw
// list; its pointers are borrowed, so the tree must not change before the dump is done.
struct DumpContext {
    const engine::Node* screenLayer = nullptr;
    std::string screen;
    std::unordered_map<const engine::Node*, size_t> firstDraw;
};

std::string nameOf(const engine::Texture* t) { return t ? t->name() : std::string(); }

// Whatever shows a picture names it, so scripts can find an icon or a
// thumbnail by its file; a button also names the pressed or disabled picture
// while that one shows.
void addPictures(json& j, const engine::Node* n) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n)) {
        j["picture"] = s->pictureFile();
    } else if (auto* w = dynamic_cast<const engine::ImageWidget*>(n)) {
        j["picture"] = nameOf(w->texture());
    } else if (auto* b = dynamic_cast<const engine::Button*>(n)) {
        j["picture"] = nameOf(b->normalPicture());
        if (b->shownPicture() != b->normalPicture()) j["shownPicture"] = nameOf(b->shownPicture());
    }
}

json dumpNode(const engine::Node* n, const DumpContext& ctx) {
    json j = json::object();
    j["kind"] = n->kind();
    if (n == ctx.screenLayer) j["screen"] = ctx.screen;
    j["name"] = n->name();
    j["tag"] = n->tag();
    addPictures(j, n);
    j["position"] = pair(n->position().x, n->position().y);
    j["anchor"] = pair(n->anchor().x, n->anchor().y);
    j["size"] = pair(n->contentSize().width, n->contentSize().height);
    j["scaleX"] = num(n->scaleX());
    j["scaleY"] = num(n->scaleY());
    j["rotation"] = num(n->rotation());
    j["opacity"] = n->opacity();
    j["color"] = json::array({n->color().r, n->color().g, n->color().b});
    j["visible"] = n->visible();
    j["localZ"] = n->localZ();
    j["globalZ"] = num(n->globalZ());
    j["actions"] = n->runningActions();
    engine::Size size = n->contentSize();
    // The content rectangle taken through nodeToWorld, so "box" is in world coordinates while
    // "position" and "size" are the node's own values.
    engine::Rect box = n->nodeToWorld().applyToRect({0, 0, size.width, size.height});
    j["box"] = json::array({num(box.minX()), num(box.minY()), num(box.size.width), num(box.size.height)});
    if (auto it = ctx.firstDraw.find(n); it != ctx.firstDraw.end()) j["draw"] = it->second;

    std::vector<const engine::Node*> kids;
    for (auto& c : n->children()) kids.push_back(c.get());
    // Stable, so siblings of equal localZ keep their order: z values 1, 0, 1 come out as second,
    // first, third. Sorting a list of pointers leaves the scene's own order alone.
    std::stable_sort(kids.begin(), kids.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->localZ() < b->localZ(); });
    json children = json::array();
    for (auto* c : kids) children.push_back(dumpNode(c, ctx));
    j["children"] = std::move(children);
    return j;
}

// Looks at direct children only and takes the first Layer, named or not. The null for no layer
// matches no node in dumpNode, so "screen" is then left out.
const engine::Layer* screenLayer(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (auto& c : scene->children())
        if (auto* layer = dynamic_cast<const engine::Layer*>(c.get())) return layer;
    return nullptr;
}

}  // namespace

std::string screenClass(const engine::Scene* scene) {
    auto* layer = screenLayer(scene);
    return layer ? layer->name() : "";
}

json dumpScene(engine::Scene* scene) {
    // A missing scene becomes JSON null, not an empty object.
    if (!scene) return nullptr;
    DumpContext ctx;
    ctx.screenLayer = screenLayer(scene);
    ctx.screen = screenClass(scene);

    engine::DrawPass pass;
    scene->visit(pass, engine::Affine::identity(), 255);
    engine::DrawList list = pass.finish();
    // emplace keeps an existing entry, so a node drawn at indices 3 and 7 is reported at 3.
    // Entries without a node are passed over.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].node) ctx.firstDraw.emplace(list[i].node, i);
    return dumpNode(scene, ctx);
}

}  // namespace host
