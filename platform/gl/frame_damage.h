// What changed on the stage from one frame to the next, as a few boxes to draw again. A frame is
// a sequence of parts in drawing order, each with a hash of how it is drawn and the box of pixels
// it can touch. A pixel outside the boxes of every part that differs from the part in its place a
// frame before is drawn by the same draws in the same order, so it keeps its colour; the rest of
// the target stays as the last frame left it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace platform::gl {

// Pixels of the stage, y down from its top-left corner; x1 and y1 lie past the last.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

// The smallest box holding both (an empty one adds nothing).
PixelBox unite(const PixelBox& a, const PixelBox& b);

struct DamagePart {
    std::uint64_t hash = 0;
    PixelBox box;
};

class FrameDamage {
public:
    // Above this share of the stage, the whole stage is drawn: a few boxes cost more draws.
    static constexpr double kMostOfTheStage = 0.6;
    // No more boxes than this: each one draws every pass again within it.
    static constexpr std::size_t kMostBoxes = 3;

    // Takes this frame's parts (kept for the next frame) and what they all depend on, whose
    // change damages the whole stage, and gives the boxes to draw, for a target that holds the
    // frame drawn keptAge frames ago (1: the last one; 0: nothing known, the whole stage).
    const std::vector<PixelBox>& next(std::uint64_t frameWide, std::vector<DamagePart>& parts, int stageWidth,
                                      int stageHeight, int keptAge);
    // Replaces the parts kept for the frame just drawn, when drawing it changed what they depend on.
    void amend(std::uint64_t frameWide, std::vector<DamagePart>& parts);
    // The next frame is drawn whole.
    void forget();
    // Whether the boxes of the last next() are the whole stage.
    bool whole() const { return whole_; }
    // The share of the stage the boxes of the last next() cover: 0 (nothing changed) to 1.
    double drawnShare() const;

private:
    // This frame's damage against the parts kept: the boxes of every part that changed, or null
    // when the whole stage changed.
    bool changedBoxes(std::uint64_t frameWide, const std::vector<DamagePart>& parts, std::vector<PixelBox>& out) const;
    // Merges boxes until no more than kMostBoxes are left, the pair whose union adds the fewest
    // pixels first, and any two a union covers no larger than the two apart.
    static void mergeBoxes(std::vector<PixelBox>& boxes);

    std::vector<DamagePart> last_;
    std::uint64_t lastWide_ = 0;
    int width_ = 0, height_ = 0;
    bool known_ = false;
    // The damage of the frames drawn last, newest first; a frame that changed everything is none.
    static constexpr std::size_t kHistory = 3;
    std::deque<std::vector<PixelBox>> history_;
    std::vector<PixelBox> boxes_;
    bool whole_ = true;
    long long stageArea_ = 0;
};

}  // namespace platform::gl
