// Folding the drawn state of the scene into one 64-bit hash, field by field.
#include "sdl/frame_signature.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ads.h"
#include "platform/effects.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "sdl/state_hash.h"

namespace platform::sdl {

namespace {

// Walks the scene in object order and feeds what the picture depends on into one running hash, so
// that two frames can be compared by a single number. frameSignature adds the frame-wide inputs
// first, then the shown objects, and hands their components to addComponent, which passes a
// renderer's material on to addMaterial. The steps share one StateHash, and nothing is kept
// between calls. A newly drawn field must be added here too, or a change to it alone leaves the
// signature as it was.
void addMaterial(StateHash& h, const Material* m, float time, Effects& effects) {
    h.add(m);
    if (!m) return;
    h.add(m->shader), h.add(m->color);
    for (const auto& [name, slot] : m->textures) h.add(name), h.add(slot.texture), h.add(slot.offset), h.add(slot.tiling);
    if (Effect* e = effects.get(m->shader); e && e->readsTime()) h.add(time);
}

// A disabled component adds only its flag: switching it on or off changes the hash, while changes
// to its other fields do not count until it is enabled.
void addComponent(StateHash& h, const Component& c, Engine& engine, const FrameInputs& in) {
    h.add(c.enabled());
    if (!c.enabled()) return;
    int width = in.width, height = in.height;
    float time = effectsClock(engine);
    if (auto* r = dynamic_cast<const Renderer*>(&c)) {
        h.add(r->sortingOrder);
        // in.effects is null by default and is dereferenced here, so the caller must set it before
        // an enabled renderer is hashed.
        addMaterial(h, r->material, time, *in.effects);
        if (auto* m = dynamic_cast<const MeshRenderer*>(r)) h.add(m->mesh);
        if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) h.add(s->sprite), h.add(s->color);
    } else if (auto* p = dynamic_cast<const ParticleSystem*>(&c)) {
        // Live particles move every frame.
        h.add(p->particles().size());
        if (!p->particles().empty()) h.add(engine.time().frameCount());
    } else if (auto* cam = dynamic_cast<const Camera*>(&c)) {
        h.add(cam->orthographic), h.add(cam->orthographicSize), h.add(cam->fieldOfView);
        h.add(cam->nearClip), h.add(cam->farClip), h.add(cam->depth), h.add(cam->clear);
        h.add(cam->background);
        for (int l : cam->layers) h.add(l);
    } else if (auto* rect = dynamic_cast<const UIRect*>(&c)) {
        ScreenRect s = rect->screenRect(width, height);
        h.add(s.x), h.add(s.y), h.add(s.w), h.add(s.h);
    } else if (auto* image = dynamic_cast<const UIImage*>(&c)) {
        h.add(image->sprite), h.add(image->color), h.add(image->preserveAspect);
    } else if (auto* text = dynamic_cast<const UIText*>(&c)) {
        h.add(text->text), h.add(text->color), h.add(text->fontSize), h.add(text->bold);
    }
}

}  // namespace

std::uint64_t frameSignature(Engine& engine, const FrameInputs& in) {
    StateHash h;
    h.add(in.width), h.add(in.height), h.add(in.pictureGeneration);
    h.add(engine.ads().modalShown()), h.add(in.adCovers), h.add(in.cover);
    h.add(engine.options().language);
    // The "Copied" or "Saved" note fades by the clock while it is up.
    if (engine.note()) h.add(engine.time().timeExact());
    if (auto ring = engine.focusRing()) h.add(ring->x), h.add(ring->y), h.add(ring->w), h.add(ring->h);
    Scene* scene = engine.scene();
    h.add(scene);
    if (!scene || in.adCovers) return h.value();
    // Under a cover only the interface from the cover on is drawn.
    bool shown = in.cover == nullptr;
    for (const GameObject* o : scene->objects()) {
        // Once the cover is met, shown stays true for the rest of the loop: with objects A, B,
        // cover, D, only the cover and D are hashed.
        shown = shown || o == in.cover;
        if (!shown) continue;
        bool active = o->activeInHierarchy();
        // The flag goes in before the skip, so an object turning inactive still changes the hash.
        h.add(active);
        if (!active) continue;
        h.add(o->layer);
        const Transform& t = o->transform();
        h.add(t.position()), h.add(t.rotation()), h.add(t.lossyScale());
        for (const auto& c : o->components())
            if (!in.cover || dynamic_cast<const UIRect*>(c.get()) || dynamic_cast<const UIImage*>(c.get()) ||
                dynamic_cast<const UIText*>(c.get()))
                addComponent(h, *c, engine, in);
    }
    return h.value();
}

}  // namespace platform::sdl
