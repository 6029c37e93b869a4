// What the rubbing screens (the spas, henna and haldi) share: a finger's stroke
// that stamps a brush dot along its way into an erase canvas, the snapshot a
// canvas starts from, and the list of path points a tool has still to cover.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/render/render_canvas.h"
#include "engine/scene/geometry.h"
#include "engine/scene/sprite.h"

// The last two places of a drag, in the play layer's space.
struct Stroke {
    engine::Vec2 previous, current;
    // Where the finger comes down: the first move then stamps only the way the
    // finger went, never a line in from the layer's origin.
    void start(engine::Vec2 p) { previous = current = p; }
};

// Moves the stroke on to `to`. When the way from the previous point is longer
// than 2 units, stamps a copy of `brush` (its picture, colour, scale and blend)
// at every unit of it, each shifted by `offset`, into `canvas` and draws them at
// once; `onStamp` sees each stamp's point before it is drawn. Either way the
// previous point becomes `to`. Returns the number of stamps.
int stampStroke(engine::RenderCanvas& canvas, const engine::Sprite& brush, Stroke& stroke, engine::Vec2 to,
                engine::Vec2 offset = {}, const std::function<void(engine::Vec2)>& onStamp = nullptr);

// The erase canvas of a play layer: as large as the visible area and over the
// layer's content (z 35), so what is drawn into it covers the layer until erased.
engine::RenderCanvas* addEraseCanvas(engine::Node& playLayer);

// The eraser dot: "DOT.png" at scale 3, beneath everything (z -100), with the
// blend that erases where it is opaque. Stamps copy it; its box is a tool's reach.
engine::Sprite* addEraserDot(engine::Node& screen);

// Moves `dot` to `at` and gives its box there: the reach of a tool working at `at`.
engine::Rect reachAt(engine::Sprite& dot, engine::Vec2 at);

// Clears `canvas` and draws `layer` into it as if the layer sat at the origin,
// at once; the layer then goes back where it was.
void snapshotInto(engine::RenderCanvas& canvas, engine::Node& layer);
// The same for `drawn` alone, a node inside `layer` (for a canvas that lies in
// the layer itself and must not draw into itself).
void snapshotInto(engine::RenderCanvas& canvas, engine::Node& layer, engine::Node& drawn);
// The same with only `nodes` (in that order), children of `layer`, in the picture.
void snapshotInto(engine::RenderCanvas& canvas, engine::Node& layer, std::initializer_list<engine::Node*> nodes);

// The points a tool must still pass over, in order.
class PathPoints {
public:
    PathPoints() = default;
    explicit PathPoints(std::vector<engine::Vec2> full) { reset(std::move(full)); }

    // A new full list, all of it still to cover.
    void reset(std::vector<engine::Vec2> full);
    // All of the full list to cover again.
    void refill() { points_ = full_; }
    // Removes the first point inside `reach`; at most one a call. True when one went.
    bool removeFirstInside(const engine::Rect& reach);
    // Removes the first point inside `reach`; when no more than `leftAtMost`
    // remain after it, fills the list again and returns true: the tool is done.
    bool coverFirstInside(const engine::Rect& reach, size_t leftAtMost);
    bool anyInside(const engine::Rect& reach) const;

    size_t size() const { return points_.size(); }
    const std::vector<engine::Vec2>& points() const { return points_; }

private:
    std::vector<engine::Vec2> full_, points_;
};
