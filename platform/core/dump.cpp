// Building the JSON world picture from the scene, the store and the events.
#include "platform/dump.h"

#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace platform {

namespace {
// worldPicture walks the scene once and gathers objects, app components and materials into
// separate JSON maps, then adds the stored preferences and the recorded events. The maps are keyed
// by name, so objects that share a name also share an entry, and the later one replaces the
// earlier one's picture. objectPicture supplies the part for a single object.
Json objectPicture(const GameObject& o) {
    Json j;
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = writeField(o.transform().position());
    j["scale"] = writeField(o.transform().localScale());
    j["rotation"] = writeField(o.transform().localRotation().eulerAngles());
    // The first kind found decides the colour: an object with both a text and an image reports the
    // text's. The plain Renderer case comes last, as a fallback for renderers that take their
    // colour from a material.
    if (auto* t = o.getComponent<UIText>()) {
        j["text"] = t->text;
        j["color"] = writeField(t->color);
    } else if (auto* i = o.getComponent<UIImage>()) {
        j["color"] = writeField(i->color);
        j["sprite"] = writeField(i->sprite);
    } else if (auto* s = o.getComponent<SpriteRenderer>()) {
        j["color"] = writeField(s->color);
        j["sprite"] = writeField(s->sprite);
    } else if (auto* r = o.getComponent<Renderer>(); r && r->material) {
        j["color"] = writeField(r->material->color);
    }
    if (auto* c = o.getComponent<Camera>()) j["orthographicSize"] = c->orthographicSize;
    if (auto* p = o.getComponent<ParticleSystem>()) j["playing"] = p->isPlaying();
    // Uses the same key as the particles above, so for an object with both, the sound's state is
    // what remains.
    if (auto* a = o.getComponent<AudioSource>()) j["playing"] = a->isPlaying();
    return j;
}
}  // namespace

Json worldPicture(Engine& engine) {
    Json out;
    out["frame"] = engine.time().frameCount();
    out["time"] = engine.time().time();
    out["screen"] = Json::array({engine.screenWidth(), engine.screenHeight()});
    // Started as empty objects so that a run without a scene writes {} here and not null.
    Json objects = Json::object();
    Json controllers = Json::object();
    Json materials = Json::object();
    if (Scene* scene = engine.scene()) {
        for (GameObject* o : scene->objects()) {
            objects[o->name()] = objectPicture(*o);
            for (auto& c : o->components()) {
                // App components (controllers and decorations) are the ones the engine does not build in.
                const std::string& type = scene->typeName(*c);
                // A component whose type name is empty is left out too, since it would have no key
                // to stand under.
                if (type.empty() || ComponentRegistry::isBuiltin(type)) continue;
                Json fields = scene->dumpFields(*c);
                // Written after the declared fields, so it wins over a declared field also named
                // "enabled".
                fields["enabled"] = c->enabled();
                // Keyed by object and then type: a second component of the same type on one object
                // replaces the first.
                controllers[o->name()][type] = fields;
            }
        }
        for (auto& m : scene->materials()) {
            Json mj;
            mj["color"] = writeField(m->color);
            Json offsets = Json::object();
            for (auto& [name, slot] : m->textures) offsets[name] = writeField(slot.offset);
            mj["textureOffsets"] = offsets;
            materials[m->name] = mj;
        }
    }
    out["objects"] = objects;
    out["controllers"] = controllers;
    out["materials"] = materials;
    Json prefs = Json::object();
    // A stored value is taken as a text whenever it is not an int; a further value type would make
    // std::get throw here.
    for (auto& [k, v] : engine.prefs().entries())
        prefs[k] = std::holds_alternative<int>(v) ? Json(std::get<int>(v)) : Json(std::get<std::string>(v));
    out["prefs"] = prefs;
    Json events = Json::array();
    // Events keep their recorded order, oldest first.
    for (auto& e : engine.events().events())
        events.push_back({{"frame", e.frame}, {"kind", e.kind}, {"detail", e.detail}});
    out["events"] = events;
    return out;
}

}  // namespace platform
