// Copying a render list into plain values, by name.
#include "platform/null_renderer.h"

#include "platform/object.h"

namespace platform {

namespace {
// Turns each render list into a stored record, with names and paths in place of the materials,
// shaders and sprites it points to. For each camera, drawFrame takes the run of items given by
// firstItem and itemCount, then it copies the interface elements and appends the finished frame to
// frames_, which grows by one a call.
std::string pathOf(const Sprite* s) { return s ? s->path() : std::string(); }
}  // namespace

void NullRenderer::drawFrame(const RenderList& list) {
    Frame f{list.stage, {}, {}, list.adShown, list.focusRing};
    for (const CameraView& camera : list.cameras) {
        View v{camera.clear, camera.background, camera.orthographic, {}};
        for (std::size_t i = 0; i < camera.itemCount; ++i) {
            const DrawItem& d = list.items[camera.firstItem + i];
            std::string picture = pathOf(d.picture);
            // A main texture replaces the item's own picture, even when its slot holds no sprite
            // and the path comes out empty.
            if (d.mainTexture) picture = pathOf(d.mainTexture->texture);
            v.draws.push_back({d.kind, d.sortingOrder, d.material ? d.material->name : std::string(),
                               list.shaders[std::size_t(d.shader)], picture, d.color, d.mesh, d.billboardCount});
        }
        f.cameras.push_back(std::move(v));
    }
    for (const UiItem& e : list.ui) {
        Element el{e.object->name(), e.rect, e.image, pathOf(e.picture), e.imageColor, std::nullopt, Color{}};
        // Without a text component the text stays nullopt, which keeps it apart from a text that
        // is empty.
        if (e.text) el.text = e.text->text, el.textColor = e.text->color;
        f.ui.push_back(std::move(el));
    }
    frames_.push_back(std::move(f));
}

}  // namespace platform
