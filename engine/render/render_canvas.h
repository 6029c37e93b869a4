// An off-screen canvas of a fixed pixel size that nodes are drawn into, and
// also a node that shows its picture the right way up (it is a sprite of its
// own texture, so position, anchor, scale, opacity and blend work as usual).
//
//   auto* canvas = layer->addChild(make<RenderCanvas>(640, 1136), 35);
//   canvas->setPosition(320, 568);
//   canvas->clear();                    // transparent
//   canvas->begin();
//   canvas->drawNode(face);             // with face's full world transform
//   canvas->drawNode(dirt);
//   canvas->end();                      // drawn now: the pixels are there
//   canvas->saveToFile("Saved_Image.png");
//
// One unit of the canvas is one pixel; a node drawn into it lands where its
// world transform puts it, (0, 0) at the canvas's bottom-left pixel. Commands
// collected between begin() and end() are ordered by global z as one pass and
// batched, so a thousand stamps of one dot take one draw call.
// Without a GPU (the null renderer) the canvas still has its texture of the
// right size, and reading or saving gives the last clear colour.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

class DrawPass;

class RenderCanvas : public Sprite {
public:
    // `depthStencil` adds a depth 24 / stencil 8 buffer. Sizes below 1 become 1.
    RenderCanvas(int width, int height, bool depthStencil = false);
    ~RenderCanvas() override;
    const char* kind() const override { return "canvas"; }

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    bool hasDepthStencil() const { return depthStencil_; }

    // Clears at once (straight colour; default transparent black). Inside
    // begin/end it first draws what was collected so far, keeping the order.
    void clear(Color4F color = {0, 0, 0, 0}, float depth = 1, int stencil = 0);
    // Starts collecting; a begin while open is ignored.
    void begin();
    void beginWithClear(Color4F color, float depth = 1, int stencil = 0);
    // Draws `node` and its subtree with the node's full world transform (its
    // parents' transforms included, their opacity not). Outside begin/end the
    // node is drawn at once on its own.
    void drawNode(Node* node);
    // Draws everything collected since begin(), now.
    void end();
    bool isOpen() const { return open_; }

    // Pixels as drawn: RGBA, premultiplied, top row first.
    Image readPixels();
    // Writes a PNG (straight alpha) into the writable directory, or to `file`
    // itself when it is an absolute path; written to a temporary file and then
    // renamed, so a reader never sees half a file. False when it could not be written.
    bool saveToFile(const std::string& file);
    // The same without holding up the frame: the pixels are read now, encoded and
    // written on the engine's worker; `done` is told on the main thread whether
    // the file is in place (a failed write leaves any older file as it was).
    // Returns the pixels read, for showing the picture before the file is there.
    Image saveToFileInBackground(const std::string& file, std::function<void(bool saved)> done = {});

    // The picture as a texture, for sprites that want to show it.
    RefPtr<Texture> canvasTexture() const;
    // Draw calls of the last end() (or drawNode outside begin/end).
    int lastDrawCalls() const;

private:
    void flush();
    // Where saveToFile writes `file`; "" for no name.
    static std::string savePath(const std::string& file);

    int width_, height_;
    bool depthStencil_;
    std::unique_ptr<CanvasTarget> target_;
    std::unique_ptr<DrawPass> pass_;
    bool open_ = false;
};

}  // namespace engine
