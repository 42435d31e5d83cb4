// The engine's own component types and the fields a scene may set on them.
#include "platform/effects.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {
// Ties the names used in scene data to C++ component types and their members. Each describe
// function fills a table that pairs field names with member pointers, and withBuiltins hands it to
// a new registry together with the type's name. After that, find looks a type up by name, while
// isBuiltin answers from a list of its own without consulting the registry. A new component type
// therefore needs an entry in both withBuiltins and isBuiltin.
void describeRect(FieldTable<UIRect>& f) {
    f.tune("anchor", &UIRect::anchor)
        .tune("offset", &UIRect::offset)
        .tune("size", &UIRect::size)
        .tune("fill", &UIRect::fill);
}
// The announce value is both a mark and an order: the accessible view collects texts with a value
// above 0 and reads them in ascending order, once all of them show.
void describeText(FieldTable<UIText>& f) {
    f.tune("text", &UIText::text)
        .tune("color", &UIText::color)
        .tune("fontSize", &UIText::fontSize)
        .tune("bold", &UIText::bold)
        .tune("announce", &UIText::announce);
}
void describeImage(FieldTable<UIImage>& f) {
    f.tune("sprite", &UIImage::sprite).tune("color", &UIImage::color).tune("preserveAspect", &UIImage::preserveAspect);
}
// The table has no entry for accessibleName, which the accessible view uses as the button's name
// when it has no shown text.
void describeButton(FieldTable<Button>& f) {
    f.bind("target", &Button::target).bind("operation", &Button::operation).tune("interactable", &Button::interactable);
}
// The choice of bind or tune goes by type, not by field name: sprite is bound here but tuned in
// describeImage, and material is tuned here but bound in describeMesh. Check it when copying a
// line between tables.
void describeSprite(FieldTable<SpriteRenderer>& f) {
    f.bind("sprite", &SpriteRenderer::sprite)
        .tune("color", &SpriteRenderer::color)
        .tune("sortingOrder", &SpriteRenderer::sortingOrder)
        .tune("material", &SpriteRenderer::material);
}
void describeMesh(FieldTable<MeshRenderer>& f) {
    f.tune("mesh", &MeshRenderer::mesh)
        .bind("material", &MeshRenderer::material)
        .tune("sortingOrder", &MeshRenderer::sortingOrder);
}
void describeCamera(FieldTable<Camera>& f) {
    f.tune("orthographic", &Camera::orthographic)
        .tune("orthographicSize", &Camera::orthographicSize)
        .tune("fieldOfView", &Camera::fieldOfView)
        .tune("nearClip", &Camera::nearClip)
        .tune("farClip", &Camera::farClip)
        .tune("depth", &Camera::depth)
        .tune("clear", &Camera::clear)
        .tune("background", &Camera::background)
        .tune("layers", &Camera::layers);
}
void describeParticles(FieldTable<ParticleSystem>& f) {
    f.tune("duration", &ParticleSystem::duration)
        .tune("loop", &ParticleSystem::loop)
        .tune("playOnStart", &ParticleSystem::playOnStart)
        .tune("rate", &ParticleSystem::rate)
        .tune("lifetime", &ParticleSystem::lifetime)
        .tune("speed", &ParticleSystem::speed)
        .tune("size", &ParticleSystem::size)
        .tune("radius", &ParticleSystem::radius)
        .tune("startColor", &ParticleSystem::startColor)
        .tune("endColor", &ParticleSystem::endColor)
        .tune("texture", &ParticleSystem::texture)
        .tune("sortingOrder", &ParticleSystem::sortingOrder);
}
void describeAudio(FieldTable<AudioSource>& f) {
    f.bind("clip", &AudioSource::clip).tune("volume", &AudioSource::volume);
}
}  // namespace

// Returns a separate registry by value on each call, so types added to one do not appear in
// another.
ComponentRegistry ComponentRegistry::withBuiltins() {
    ComponentRegistry r;
    r.addWith<UIRect>("UIRect", describeRect);
    r.addWith<UIText>("UIText", describeText);
    r.addWith<UIImage>("UIImage", describeImage);
    r.addWith<Button>("Button", describeButton);
    // Has no fields to describe, but must still be registered for find to know the name.
    r.addWith<Dialog>("Dialog", [](FieldTable<Dialog>&) {});
    r.addWith<SpriteRenderer>("SpriteRenderer", describeSprite);
    r.addWith<MeshRenderer>("MeshRenderer", describeMesh);
    r.addWith<Camera>("Camera", describeCamera);
    r.addWith<ParticleSystem>("ParticleSystem", describeParticles);
    r.addWith<AudioSource>("AudioSource", describeAudio);
    return r;
}

// Compares the whole name with case: "Button" matches, "button" does not.
bool ComponentRegistry::isBuiltin(const std::string& name) {
    static const char* names[] = {"UIRect",         "UIText",       "UIImage", "Button",         "Dialog",
                                  "SpriteRenderer", "MeshRenderer", "Camera",  "ParticleSystem", "AudioSource"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Gives null for an unknown name. The result points into the registry's own map, so it must not be
// kept beyond the registry's life.
const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace platform
