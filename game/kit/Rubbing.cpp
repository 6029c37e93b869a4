/*
 * Turns a finger's drag into stamps on a canvas and keeps count of the path points a tool has yet
 * to pass. A screen fills the canvas with snapshotInto, wears it away with stampStroke using the
 * eraser dot, and hands the box from reachAt to PathPoints to learn when the tool is done.
 */
#include "game/kit/Rubbing.h"

#include <algorithm>

#include "engine/scene/ref.h"
#include "game/app/GameApp.h"

using namespace engine;

int stampStroke(RenderCanvas& canvas, const Sprite& brush, Stroke& stroke, Vec2 to, Vec2 offset,
                const std::function<void(Vec2)>& onStamp) {
    // Moves of 2 units or less stamp nothing: a slow finger leaves no trail.
    constexpr float kShortestStampedMove = 2;
    stroke.current = to;
    float d = stroke.previous.distance(stroke.current);
    int n = 0;
    if (d > kShortestStampedMove) {
        // A way of 5.7 units gives 5 stamps, at 0, 1, 2, 3 and 4 units from the previous point.
        // The end point gets none; it is where the next stroke starts.
        n = int(d);
        // One copy of the brush, drawn at each point: the canvas takes what it
        // draws at the moment it is drawn.
        auto stamp = brush.texture() ? make<Sprite>(RefPtr<Texture>(brush.texture()), brush.region()) : make<Sprite>();
        stamp->setColor(brush.color());
        stamp->setScale(brush.scaleX(), brush.scaleY());
        stamp->setBlend(brush.blend());
        canvas.begin();
        for (int k = 0; k < n; ++k) {
            float t = float(k) / d;
            Vec2 p = stroke.previous + (stroke.current - stroke.previous) * t + offset;
            if (onStamp) onStamp(p);
            stamp->setPosition(p);
            canvas.drawNode(stamp.get());
        }
        canvas.end();
    }
    stroke.previous = stroke.current;
    return n;
}

RenderCanvas* addEraseCanvas(Node& playLayer) {
    constexpr int kOverContent = 35;
    auto* canvas = playLayer.addChild(
        make<RenderCanvas>(int(ViewResolutionSize.width), int(ViewResolutionSize.height)), kOverContent);
    canvas->setPosition(ViewResolutionSize.width * 0.5f, ViewResolutionSize.height * 0.5f);
    return canvas;
}

Sprite* addEraserDot(Node& screen) {
    constexpr int kBeneathEverything = -100;
    auto* dot = screen.addChild(make<Sprite>("DOT.png"), kBeneathEverything);
    dot->setPosition(1000, 1000);
    dot->setScale(3);
    // What is on the canvas is multiplied by one minus the dot's alpha: an opaque pixel clears it,
    // a transparent one leaves it as it was.
    dot->setBlend({gl_factor::Zero, gl_factor::OneMinusSrcAlpha});
    return dot;
}

// The dot stays at `at`. Strokes are not disturbed, because stampStroke copies the brush's look
// and not its place.
Rect reachAt(Sprite& dot, Vec2 at) {
    dot.setPosition(at);
    return dot.boundingBox();
}

void snapshotInto(RenderCanvas& canvas, Node& layer) { snapshotInto(canvas, layer, {&layer}); }

void snapshotInto(RenderCanvas& canvas, Node& layer, Node& drawn) { snapshotInto(canvas, layer, {&drawn}); }

void snapshotInto(RenderCanvas& canvas, Node& layer, std::initializer_list<Node*> nodes) {
    Vec2 home = layer.position();
    layer.setPosition(0, 0);
    canvas.clear();
    canvas.begin();
    for (Node* n : nodes)
        if (n) canvas.drawNode(n);
    canvas.end();
    layer.setPosition(home);
}

void PathPoints::reset(std::vector<Vec2> full) {
    full_ = std::move(full);
    points_ = full_;
}

bool PathPoints::removeFirstInside(const Rect& reach) {
    auto it = std::find_if(points_.begin(), points_.end(), [&](Vec2 p) { return reach.contains(p); });
    if (it == points_.end()) return false;
    points_.erase(it);
    return true;
}

// With 62 points and leftAtMost 3, the 59th removal returns true. A call that removes nothing
// returns false, however few points are left.
bool PathPoints::coverFirstInside(const Rect& reach, size_t leftAtMost) {
    if (!removeFirstInside(reach) || points_.size() > leftAtMost) return false;
    refill();
    return true;
}

bool PathPoints::anyInside(const Rect& reach) const {
    return std::any_of(points_.begin(), points_.end(), [&](Vec2 p) { return reach.contains(p); });
}
