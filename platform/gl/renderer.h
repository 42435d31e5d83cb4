// Draws a whole frame's render list into the bound framebuffer: cameras, interface, overlay.
#pragma once

#include <cstdint>
#include <optional>

#include "gl/frame_damage.h"
#include "gl/frame_signature.h"
#include "gl/gpu.h"
#include "gl/reduced_world.h"
#include "gl/stage_backdrop.h"
#include "gl/ui_pass.h"
#include "gl/world_pass.h"
#include "platform/frame_renderer.h"
#include "platform/render_list.h"
#include "platform/stage.h"

namespace platform::gl {

class Renderer final : public FrameRenderer {
public:
    // Needs the window's context current; shaderHeader is the context's version line.
    explicit Renderer(const char* shaderHeader) : gpu_(shaderHeader), world_(gpu_), ui_(gpu_), backdrop_(gpu_) {
        warmUp();
    }
    void drawFrame(const RenderList& list, int width, int height) override;
    // False when drawing the frame now would give exactly the picture drawn last (nothing moved,
    // no colour, text or picture changed, nothing animates by the clock): the target still holds
    // it, so it need not be drawn or presented again.
    bool frameChanged(const RenderList& list, int width, int height) override;
    // Read from the bound framebuffer, the size of the last frame drawn.
    std::vector<unsigned char> pixels() const override;
    // The same, bottom row first, as GL reads it.
    std::vector<unsigned char> pixelsBottomUp() const;
    // The next frame is drawn whatever it holds (the window lost its pixels, say), and whole.
    void forgetFrame() {
        drawn_.reset();
        damage_.forget();
    }
    // What the target holds when the next frame is drawn: the frame drawn that many frames ago
    // (1: the last one, as a framebuffer of its own does; 2: the one before, as a window whose two
    // buffers trade places; 0: nothing known). Only what changed since is drawn again.
    void targetKeeps(int framesAgo) { keptAge_ = framesAgo; }
    // The world (every camera's draws) drawn at this share of the stage's pixels each way and
    // scaled up into it, under the interface at full resolution; 1: at the stage's own. Frames
    // drawn smaller are drawn whole.
    void drawWorldAt(float scale) {
        if (scale != worldScale_) forgetFrame();
        worldScale_ = scale;
    }
    float worldScale() const { return worldScale_; }
    // The share of the stage the last frame drew again: 0 when nothing changed, 1 when whole.
    double drawnShare() const { return damage_.drawnShare(); }
    // Pictures the last frame drew as the runs of their texture that show anything.
    int picturesDrawnAsRuns() const { return gpu_.runs.drawnThisFrame(); }
    // Pictures and texts held on the GPU, to check that steady drawing keeps them steady.
    std::size_t pictureCount() const { return gpu_.textures.size(); }
    std::size_t textCount() const { return gpu_.texts.size(); }
    std::size_t layoutCount() const { return gpu_.texts.layoutCount(); }
    // The plain forms of what is drawn a cheaper way, to compare pictures with: effects computing
    // per pixel what they would read from their baked cube, tiled layers through their smaller
    // levels always, and pictures uploaded from then on with every level.
    void usePlainPaths(bool plain) {
        gpu_.plainPaths = plain;
        gpu_.textures.keepEveryLevel(plain);
        forgetFrame();
    }
    // Whether the picture has been asked for (drawn, or decoded ahead).
    bool askedFor(const std::string& path) const { return gpu_.textures.asked(path); }
    // Frames drawn from now on lack this interface element (by its key; 0: lack nothing), so that
    // what it adds to a frame can be told from what lies under it.
    void leaveOut(std::uint64_t element) {
        ui_.leaveOut(element);
        forgetFrame();
    }

private:
    // The stage's viewport, the scissor on the box of the stage, and blending, which every pass
    // draws with.
    static void beginStage(const Stage& stage, int targetHeight, const PixelBox& box);
    // The stage's passes, in its own viewport, within each box of the stage.
    void drawPasses(const RenderList& list, int targetHeight, const std::vector<PixelBox>& boxes);
    // The cameras' draws, at worldScale_, within the box.
    void drawWorld(const RenderList& list, int targetHeight, const PixelBox& box);
    // What the renderer adds to the list for its hashes.
    FrameInputs inputs(const RenderList& list);
    // What every part of the frame depends on, the target's size and the stage's place in it too.
    std::uint64_t frameWide(const RenderList& list, int width, int height);
    // The frame's parts with the boxes they draw into, into damageParts_.
    std::vector<DamagePart>& damageParts(const RenderList& list);
    // Starts decoding every picture the scene can show, so that no later frame waits for one.
    void prefetchScene(const RenderList& list);
    std::uint64_t signature(const RenderList& list, int width, int height);
    // Draws each program once, into one pixel that the first frame clears.
    void warmUp();
    // Compiles the effects a new scene's materials name; warmAhead() draws each once later.
    void prepareEffects(const RenderList& list);
    // Before a frame after the first: one pixel of the box drawn by an effect not drawn yet, or
    // every few frames by one of the world's draws, so that llvmpipe compiles their code ahead of
    // the frame that shows them.
    void warmAhead(const RenderList& list, int targetHeight, const PixelBox& box);
    void warmEffect(Effect& effect);
    // The list the frames come from, and its data folder.
    void useList(const RenderList& list);
    Gpu gpu_;
    WorldPass world_;
    UiPass ui_;
    StageBackdrop backdrop_;
    std::uint64_t prefetched_ = 0;  // the scene whose pictures were asked for, by its number
    const RenderList* list_ = nullptr;
    int width_ = 0, height_ = 0;          // of the last frame drawn
    std::optional<std::uint64_t> drawn_;  // the signature of the frame drawn last
    FrameDamage damage_;
    int keptAge_ = 0;
    float worldScale_ = 1;
    ReducedWorld reduced_;
    std::vector<PartOfFrame> parts_;       // refilled for each hash
    std::vector<DamagePart> damageParts_;  // refilled for each frame drawn
    std::vector<bool> timed_;              // by shader id: whether the effect reads the clock
    // One draw of the world is met ahead through one pixel every few frames (WorldPass::warm).
    static constexpr int kWarmEvery = 4;
    int sinceWarm_ = 0;
};

}  // namespace platform::gl
