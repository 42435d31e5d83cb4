// Objects, transforms through the hierarchy and the enable/disable rules of components.
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace platform {

namespace {
// World placement is worked out on demand by climbing the parents, with nothing cached, so moving
// a parent shows in its children at once. A component is due to be live while it is enabled and
// its object and all ancestors are active; live_ holds the state last acted on, so that onEnable
// runs on the change and not on every refresh. A component reaches its transform and services
// through its object, so it must be added to one before using them.
Vector3 mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero divisor gives 0, so placing a child under a parent flattened on one axis yields local 0
// there rather than infinity.
Vector3 div(const Vector3& a, const Vector3& b) {
    auto safe = [](float n, float d) { return d == 0 ? 0 : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
// A turn every frame compounds rounding errors until the rotation also scales: keep it unit length.
Quaternion unitLength(const Quaternion& q) {
    float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negation so that NaN also ends up as the identity.
    if (!(n > 0)) return {};
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}
}  // namespace

Vector3 Transform::transformPoint(const Vector3& local) const {
    Vector3 p = localRotation_.rotate(mul(local, localScale_)) + localPosition_;
    if (GameObject* parent = owner_.parent()) return parent->transform().transformPoint(p);
    return p;
}

Vector3 Transform::position() const {
    if (GameObject* parent = owner_.parent()) return parent->transform().transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    GameObject* parent = owner_.parent();
    if (!parent) {
        localPosition_ = p;
        return;
    }
    const Transform& pt = parent->transform();
    Vector3 rel = p - pt.position();
    // Undoes the parent's move, turn and scale in that order, the reverse of transformPoint. With
    // an unturned parent at x = 10 and scale 2, world x = 14 becomes (14 - 10) / 2 = 2.
    localPosition_ = div(pt.rotation().inverse().rotate(rel), pt.lossyScale());
}

Vector3 Transform::lossyScale() const {
    if (GameObject* parent = owner_.parent()) return mul(parent->transform().lossyScale(), localScale_);
    return localScale_;
}

Quaternion Transform::rotation() const {
    if (GameObject* parent = owner_.parent()) return parent->transform().rotation() * localRotation_;
    return localRotation_;
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion turn = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes.
        localRotation_ = unitLength(localRotation_ * turn);
    } else {
        // World turn: rotation' = turn * rotation, expressed back in the parent's frame.
        Quaternion world = rotation();
        Quaternion parentWorld = owner_.parent() ? owner_.parent()->transform().rotation() : Quaternion{};
        localRotation_ = unitLength(parentWorld.inverse() * turn * world);
    }
}

// A component that was never added has no scene to ask. For the others the object and its scene
// must still exist here, since the scheduler is reached through them.
Component::~Component() {
    if (gameObject_) services().routines.stopOwnedBy(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const Services& Component::services() const { return gameObject_->scene().services(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Switching off leaves the component's routines running; they stop when the object goes inactive.
// Under an inactive object, switching on just records the wish, and refreshLiveness calls onEnable
// later.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) {
        live_ = false;
    } else if (gameObject_->activeInHierarchy()) {
        // Set before the call, so a refresh started inside onEnable does not call it again.
        live_ = true;
        onEnable();
    }
}

Component::Operation Component::operation(const std::string& name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? Operation{} : it->second;
}

void Component::registerRoutine(const std::string& name, std::function<Routine()> make) {
    routines_[name] = std::move(make);
}

void Component::registerOperation(const std::string& name, std::function<void()> op, std::function<bool()> answers) {
    operations_[name] = {std::move(op), std::move(answers)};
}

// Each start calls the stored factory for a new routine, so one name can be started repeatedly. An
// unknown name throws.
void Component::startRoutine(const std::string& name) {
    auto it = routines_.find(name);
    if (it == routines_.end()) throw std::logic_error("no routine named " + name);
    services().routines.start(*this, it->second());
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    refreshLiveness();
}

void GameObject::refreshLiveness() {
    bool live = activeInHierarchy();
    for (auto& c : components_) {
        bool shouldLive = live && c->enabled_;
        if (shouldLive && !c->live_) {
            c->live_ = true;
            c->onEnable();
        } else if (!shouldLive) {
            c->live_ = false;
        }
        // This depends on the object alone: a disabled component on an active object keeps its
        // routines.
        if (!live) scene_.services().routines.stopOwnedBy(*c);
    }
    // Children are visited whatever their own flag says, because an ancestor's change can alter
    // their state too.
    for (GameObject* child : children_) child->refreshLiveness();
}

// Local position, turn and scale are kept, so the world placement changes with the parent. Null
// makes the object a root.
void GameObject::setParent(GameObject* parent) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

// The object takes ownership. onEnable is not called here but left to a later refreshLiveness.
Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    return *components_.back();
}

}  // namespace platform
