// Comparing a frame's parts with the last frame's, place by place, and gathering the boxes.
#include "gl/frame_damage.h"

#include <algorithm>
#include <utility>

namespace platform::gl {

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool FrameDamage::changedBoxes(std::uint64_t frameWide, const std::vector<DamagePart>& parts,
                               std::vector<PixelBox>& out) const {
    if (!known_ || frameWide != lastWide_) return false;
    // A part that appears or goes shifts those after it: they count as changed, both where they
    // were and where they are, which is more than needed and never less.
    for (std::size_t i = 0, n = std::max(parts.size(), last_.size()); i < n; ++i) {
        const DamagePart* now = i < parts.size() ? &parts[i] : nullptr;
        const DamagePart* before = i < last_.size() ? &last_[i] : nullptr;
        if (now && before && now->hash == before->hash && now->box == before->box) continue;
        if (now && !now->box.empty()) out.push_back(now->box);
        if (before && !before->box.empty()) out.push_back(before->box);
    }
    return true;
}

void FrameDamage::mergeBoxes(std::vector<PixelBox>& boxes) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.empty(); }), boxes.end());
    while (boxes.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestCost = 0;
        bool found = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                long long cost = unite(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (!found || cost < bestCost) bestI = i, bestJ = j, bestCost = cost, found = true;
            }
        if (bestCost > 0 && boxes.size() <= kMostBoxes) break;
        boxes[bestI] = unite(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestJ));
    }
}

const std::vector<PixelBox>& FrameDamage::next(std::uint64_t frameWide, std::vector<DamagePart>& parts, int stageWidth,
                                               int stageHeight, int keptAge) {
    const PixelBox stage{0, 0, stageWidth, stageHeight};
    if (stageWidth != width_ || stageHeight != height_) known_ = false;
    std::vector<PixelBox> changed;
    if (!changedBoxes(frameWide, parts, changed)) changed.assign(1, stage);
    history_.push_front(std::move(changed));
    if (history_.size() > kHistory) history_.pop_back();
    amend(frameWide, parts);
    width_ = stageWidth, height_ = stageHeight;

    // The target lacks what changed in every frame drawn since the one it holds.
    boxes_.clear();
    whole_ = keptAge <= 0 || std::size_t(keptAge) > history_.size();
    for (std::size_t i = 0; !whole_ && i < std::size_t(keptAge); ++i)
        boxes_.insert(boxes_.end(), history_[i].begin(), history_[i].end());
    mergeBoxes(boxes_);
    long long area = 0;
    for (const PixelBox& b : boxes_) area += b.area();
    if (whole_ || double(area) > kMostOfTheStage * double(stage.area())) {
        whole_ = true;
        boxes_.assign(1, stage);
    }
    stageArea_ = stage.area();
    return boxes_;
}

double FrameDamage::drawnShare() const {
    long long area = 0;
    for (const PixelBox& b : boxes_) area += b.area();
    return stageArea_ > 0 ? double(area) / double(stageArea_) : 0;
}

void FrameDamage::amend(std::uint64_t frameWide, std::vector<DamagePart>& parts) {
    // The caller's storage is reused for its next frame.
    std::swap(last_, parts);
    lastWide_ = frameWide;
    known_ = true;
}

void FrameDamage::forget() {
    known_ = false;
    history_.clear();
}

}  // namespace platform::gl
