// Scenes loaded from JSON files, the component types they may name, and touch hit tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

class DataFolder;
struct Services;

// The component types a scene file may name, each with its declared fields.
class ComponentRegistry {
public:
    struct Type {
        // A component that reads data files as it is built takes the data folder.
        std::function<std::unique_ptr<Component>(const DataFolder&)> make;
        std::function<void(Component&, const Json&, const BindContext&)> apply;
        std::function<Json(const Component&)> dump;
    };

    // Registers C under its name; C declares its fields in static describe(FieldTable<C>&).
    template <class C>
    void add(const std::string& name) {
        addWith<C>(name, &C::describe);
    }
    template <class C>
    void addWith(const std::string& name, void (*describe)(FieldTable<C>&));
    const Type* find(const std::string& name) const;
    static bool isBuiltin(const std::string& name);
    // The engine's own components: cameras, renderers, UI elements, effects.
    static ComponentRegistry withBuiltins();

private:
    std::map<std::string, Type> types_;
};

class Scene {
public:
    Scene(const Services& services, std::string file) : services_(services), file_(std::move(file)) {}
    // Reads and builds a scene; throws LoadError naming the file, the object and the fault.
    static std::unique_ptr<Scene> load(const Services& services, const std::string& path,
                                       const ComponentRegistry& registry);

    // What the scene's components reach of the engine.
    const Services& services() const { return services_; }
    const std::string& file() const { return file_; }
    GameObject* find(const std::string& name) const;
    // Every object, parents before their children, in the order of the file.
    const std::vector<GameObject*>& objects() const { return order_; }
    Material* material(const std::string& name) const;
    const std::vector<std::unique_ptr<Material>>& materials() const { return materials_; }
    // The active cameras, lowest depth first (scene order among equals); refilled by each call,
    // into the same storage, so that asking every frame allocates nothing.
    const std::vector<Camera*>& camerasByDepth() const;
    // The component's declared fields as JSON (empty for undeclared ones).
    Json dumpFields(const Component& component) const;
    // Whether Space stands for a touch at the stage's centre, as Enter always does (the scene's
    // "spaceIsTouch"; a scene whose screen gives Space a meaning of its own leaves it out).
    bool spaceIsTouch() const { return spaceIsTouch_; }
    void setSpaceIsTouch(bool on) { spaceIsTouch_ = on; }

    // The button a touch at this pixel reaches: interface elements first, topmost first, then
    // world objects; a covering interface element stops the touch.
    Button* buttonAt(float x, float y) const;
    // The pixel a scripted tap on this object touches: the centre of its interface rectangle
    // or of its projection.
    std::optional<Vector2> screenPointOf(const GameObject& object) const;
    // The camera that draws this world object, if any.
    Camera* cameraFor(const GameObject& object) const;
    // Screen-space circle (x, y, radius) of a world object with a renderer.
    std::optional<Vector3> projectedCircle(const GameObject& object) const;

    // Engine side.
    GameObject& createObject(const std::string& name, GameObject* parent);
    Material& createMaterial(const std::string& name);
    void setType(const Component* c, std::string name, std::function<Json(const Component&)> d) {
        types_[c] = {std::move(name), std::move(d)};
    }
    // The name the scene file gave the component's type.
    const std::string& typeName(const Component& c) const;

private:
    const Services& services_;
    std::string file_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    std::map<std::string, GameObject*> byName_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::map<const Component*, std::pair<std::string, std::function<Json(const Component&)>>> types_;
    mutable std::vector<Camera*> cameras_;
    bool spaceIsTouch_ = false;
};

template <class C>
void ComponentRegistry::addWith(const std::string& name, void (*describe)(FieldTable<C>&)) {
    auto table = std::make_shared<FieldTable<C>>();
    describe(*table);
    Type type;
    type.make = [](const DataFolder& data) {
        if constexpr (std::is_constructible_v<C, const DataFolder&>)
            return std::make_unique<C>(data);
        else
            return std::make_unique<C>();
    };
    type.apply = [table](Component& component, const Json& desc, const BindContext& ctx) {
        C& c = static_cast<C&>(component);
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") continue;
            const typename FieldTable<C>::Entry* entry = nullptr;
            for (auto& e : table->entries())
                if (e.name == it.key() && e.mode != FieldTable<C>::Mode::StateOnly) entry = &e;
            BindContext here = ctx;
            here.field = it.key();
            if (!entry) here.fail("unknown field");
            entry->read(c, it.value(), here);
        }
        for (auto& e : table->entries()) {
            if (e.mode == FieldTable<C>::Mode::Required && !desc.contains(e.name)) {
                BindContext here = ctx;
                here.field = e.name;
                here.fail("missing binding");
            }
        }
    };
    type.dump = [table](const Component& component) {
        Json out = Json::object();
        const C& c = static_cast<const C&>(component);
        for (auto& e : table->entries()) out[e.name] = e.write(c);
        return out;
    };
    types_[name] = std::move(type);
}

}  // namespace platform
