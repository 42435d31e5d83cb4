// Declaring a component's fields once: scene bindings, tunable values and dumped state.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/effects.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

using Json = nlohmann::json;
class Scene;
class InterstitialAd;

// Where a value comes from, for the one-line error of a bad scene.
struct BindContext {
    Scene& scene;
    AssetCache& assets;
    std::string file, object, component, field;
    [[noreturn]] void fail(const std::string& what) const;
};

template <class T>
const char* kindName() {
    if constexpr (std::same_as<T, UIText>)
        return "UI text";
    else if constexpr (std::same_as<T, UIImage>)
        return "UI image";
    else if constexpr (std::same_as<T, SpriteRenderer>)
        return "sprite renderer";
    else if constexpr (std::same_as<T, MeshRenderer>)
        return "mesh renderer";
    else if constexpr (std::same_as<T, Renderer>)
        return "renderer";
    else if constexpr (std::same_as<T, Camera>)
        return "camera";
    else if constexpr (std::same_as<T, ParticleSystem>)
        return "particle system";
    else if constexpr (std::same_as<T, AudioSource>)
        return "audio source";
    else
        return "component";
}

void readField(const Json& v, bool& out, const BindContext& c);
void readField(const Json& v, int& out, const BindContext& c);
void readField(const Json& v, float& out, const BindContext& c);
void readField(const Json& v, std::string& out, const BindContext& c);
void readField(const Json& v, Color& out, const BindContext& c);
void readField(const Json& v, Vector2& out, const BindContext& c);
void readField(const Json& v, Vector3& out, const BindContext& c);
void readField(const Json& v, std::vector<int>& out, const BindContext& c);
void readField(const Json& v, GameObject*& out, const BindContext& c);
void readField(const Json& v, Material*& out, const BindContext& c);
void readField(const Json& v, Sprite*& out, const BindContext& c);
void readField(const Json& v, AudioClip*& out, const BindContext& c);
void readField(const Json& v, std::vector<Sprite*>& out, const BindContext& c);
void readField(const Json& v, MeshKind& out, const BindContext& c);
void readField(const Json& v, ClearMode& out, const BindContext& c);

// A component on the named object; null leaves the binding unset.
template <class T>
requires std::derived_from<T, Component>
void readField(const Json& v, T*& out, const BindContext& c) {
    GameObject* object = nullptr;
    readField(v, object, c);
    if (!object) {
        out = nullptr;
        return;
    }
    out = object->getComponent<T>();
    if (!out) c.fail("'" + object->name() + "' has no " + kindName<T>());
}

Json writeField(bool v);
Json writeField(int v);
Json writeField(float v);
Json writeField(const std::string& v);
Json writeField(const Color& v);
Json writeField(const Vector2& v);
Json writeField(const Vector3& v);
Json writeField(const std::vector<int>& v);
// Lists of texts (a controller's catalogues) and an ad handle ({"loaded": ...}, or null), for dumps.
Json writeField(const std::vector<std::string>& v);
Json writeField(const InterstitialAd* v);
Json writeField(const GameObject* v);
Json writeField(const Material* v);
Json writeField(const Sprite* v);
Json writeField(const AudioClip* v);
Json writeField(const std::vector<Sprite*>& v);
Json writeField(MeshKind v);
Json writeField(ClearMode v);
Json writeField(const Component* v);

template <class C>
class FieldTable {
public:
    enum class Mode { Required, Optional, StateOnly };
    struct Entry {
        std::string name;
        Mode mode;
        std::function<void(C&, const Json&, const BindContext&)> read;
        std::function<Json(const C&)> write;
    };

    // A scene binding the scene must give.
    template <class T, class Base>
    requires std::derived_from<C, Base> FieldTable& bind(const char* name, T Base::*member) {
        return add(name, member, Mode::Required);
    }
    // A value or binding the scene may give; otherwise the construction default stays.
    template <class T, class Base>
    requires std::derived_from<C, Base> FieldTable& tune(const char* name, T Base::*member) {
        return add(name, member, Mode::Optional);
    }
    // Private state, shown in dumps only.
    template <class T, class Base>
    requires std::derived_from<C, Base> FieldTable& state(const char* name, T Base::*member) {
        // Never read from a scene, so only writing it for dumps is needed.
        entries_.push_back({name, Mode::StateOnly, {}, [member](const C& c) { return writeField(c.*member); }});
        return *this;
    }

    // State the component computes rather than holds (an entry of a map), shown in dumps only.
    template <class Get>
    requires std::invocable<const Get&, const C&> FieldTable& stateFrom(const char* name, Get get) {
        entries_.push_back({name, Mode::StateOnly, {}, [get](const C& c) { return writeField(get(c)); }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <class T, class Base>
    FieldTable& add(const char* name, T Base::*member, Mode mode) {
        entries_.push_back({name, mode,
                            [member](C& c, const Json& v, const BindContext& ctx) { readField(v, c.*member, ctx); },
                            [member](const C& c) { return writeField(c.*member); }});
        return *this;
    }
    std::vector<Entry> entries_;
};

}  // namespace platform
