// Scene objects, their transforms and the component life cycle the engine drives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {

class GameObject;
class Scene;
struct Services;

enum class Space { World, Self };

// Position, rotation and scale relative to the parent object (or the world at the root).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // World position, composed through every parent.
    Vector3 position() const;
    // Moves the object so that its world position becomes p; the parents stay where they are.
    void setPosition(const Vector3& p);
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    // The product of the scales of this object and all its parents, axis by axis.
    Vector3 lossyScale() const;
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Quaternion rotation() const;
    // Turns by Euler angles in degrees: about the world axes (applied on the left of the
    // world rotation) or about the object's own axes (applied on the right of its rotation).
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    // Maps a point of this object's own space into the world.
    Vector3 transformPoint(const Vector3& local) const;

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

// The base of every behaviour: the engine calls the hooks at fixed moments of each frame.
class Component {
public:
    // Ends the routines the component started.
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The engine's services, through their own interfaces.
    const Services& services() const;

    bool enabled() const { return enabled_; }
    // Disabling stops the per-frame calls; enabling an active component runs onEnable again.
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Whenever the component becomes enabled and active (also when the object first becomes active).
    virtual void onEnable() {}
    // Once, before the first update of this component.
    virtual void start() {}
    // Every frame while active and enabled.
    virtual void update() {}
    // Every frame after every component's update of that frame.
    virtual void lateUpdate() {}

    // What a scene button invokes by name, and whether invoking it now would do anything (an
    // operation that ignores presses for a while says so; without that test it always answers).
    struct Operation {
        std::function<void()> run;
        std::function<bool()> answers;
    };
    // The operation of that name, or one with an empty run.
    Operation operation(const std::string& name) const;

protected:
    // C++ has no reflection: components name their routines and operations themselves.
    void registerRoutine(const std::string& name, std::function<Routine()> make);
    void registerOperation(const std::string& name, std::function<void()> op, std::function<bool()> answers = {});
    // Starts a registered routine: it runs at once up to its first wait, and ends at the latest
    // with this component or when its object stops being active.
    void startRoutine(const std::string& name);

private:
    std::map<std::string, std::function<Routine()>> routines_;
    std::map<std::string, Operation> operations_;
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    // Set while onEnable has run and no disable has come since.
    bool live_ = false;
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own flag; an object is only live when it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activating runs onEnable of every component that becomes live; deactivating stops them and
    // ends their routines.
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent);

    // Layer number that cameras select by (0 unless the scene says otherwise).
    int layer = 0;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    // Runs onEnable/marks not live for components whose liveness changed; ends the routines of
    // components whose object is no longer active.
    void refreshLiveness();

    Scene& scene_;
    std::string name_;
    Transform transform_;
    bool active_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
