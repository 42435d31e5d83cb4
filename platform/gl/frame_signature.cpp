// Folding the render list into one 64-bit hash, field by field.
#include "gl/frame_signature.h"

#include "gl/state_hash.h"

namespace platform::gl {

namespace {

// Folds what a frame shows into one hash, so that an unchanged frame can be recognised.
// frameSignature adds the stage, language and covering state, then the cameras' items through
// addItem and the interface through addUi, leaving out what is covered. The effects' clock goes in
// only for meshes whose shader is marked as timed, so other meshes do not change the hash as time
// passes. Whatever newly affects drawing must be added here too, or its changes go unnoticed.
void addItem(StateHash& h, const RenderList& list, const DrawItem& item, const FrameInputs& in) {
    h.add(item.kind), h.add(item.sortingOrder), h.add(item.color), h.add(item.picture);
    switch (item.kind) {
        case DrawItem::Kind::Mesh:
            h.add(item.model), h.add(item.mesh), h.add(item.mirrored), h.add(item.shader);
            if (item.material)
                for (const auto& [name, slot] : item.material->textures)
                    h.add(name), h.add(slot.texture), h.add(slot.offset), h.add(slot.tiling);
            if (in.timed && std::size_t(item.shader) < in.timed->size() && (*in.timed)[std::size_t(item.shader)])
                h.add(list.effectsTime);
            break;
        case DrawItem::Kind::Sprite:
            h.add(item.position), h.add(item.rotation), h.add(item.scale);
            break;
        case DrawItem::Kind::Particles:
            // Live particles move every frame.
            for (std::size_t i = 0; i < item.billboardCount; ++i) {
                const Billboard& b = list.billboards[item.firstBillboard + i];
                h.add(b.centre), h.add(b.half), h.add(b.color);
            }
            break;
    }
}

void addUi(StateHash& h, const UiItem& item) {
    h.add(item.object), h.add(item.rect), h.add(item.image);
    if (item.image) h.add(item.picture), h.add(item.imageColor), h.add(item.preserveAspect);
    // Added even when there is no text, so that a text appearing or vanishing changes the hash.
    h.add(item.text);
    if (item.text) h.add(item.text->text), h.add(item.text->color), h.add(item.text->fontSize), h.add(item.text->bold);
}

}  // namespace

std::uint64_t frameSignature(const RenderList& list, const FrameInputs& in) {
    StateHash h;
    h.add(list.stage.width), h.add(list.stage.height), h.add(in.pictureGeneration);
    h.add(list.adShown), h.add(in.adCovers), h.add(in.cover);
    // The language pointer must be set, even without a scene.
    h.add(*list.language);
    // The "Copied" or "Saved" note fades by the clock while it is up.
    if (list.note) h.add(list.now);
    if (list.focusRing) h.add(*list.focusRing);
    h.add(list.scene);
    if (!list.scene || in.adCovers) return h.value();
    // Under a cover only the interface from the cover on is drawn.
    if (!in.cover)
        for (const CameraView& camera : list.cameras) {
            h.add(camera.clear), h.add(camera.background), h.add(camera.orthographic);
            // The item count marks where one camera's items end, so an item moving to the next
            // camera changes the hash.
            h.add(camera.view), h.add(camera.projection), h.add(camera.rotation), h.add(camera.itemCount);
            for (std::size_t i = 0; i < camera.itemCount; ++i) addItem(h, list, list.items[camera.firstItem + i], in);
        }
    // Turns true at the cover and stays so: of A, cover, B only the last two are hashed. Without a
    // cover it is true from the start.
    bool shown = in.cover == nullptr;
    for (const UiItem& item : list.ui) {
        shown = shown || item.object == in.cover;
        if (shown) addUi(h, item);
    }
    return h.value();
}

}  // namespace platform::gl
