// Loading scenes from JSON, finding objects, and hit-testing touches against buttons.
#include "platform/scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace platform {

namespace {

// The Json pointer leads into the root that Scene::load parsed, so an entry is valid only while
// that root lives and stays unchanged.
struct PendingComponent {
    Component* component;
    const ComponentRegistry::Type* type;
    const Json* desc;
    std::string typeName;
};

// Where the parser stood when it stopped: "object 'X', Type: field 'f'" (or "material 'X'"), as
// the loader names a place, for a number the parser itself refuses. Parsed again with a
// callback that keeps the way down to the value; the parser's own message says only the number.
std::string placeOfStop(const std::string& text) {
    // One JSON object still open at the stop: the key read last in it, and the "name" and "type"
    // texts met so far. Lists add no level, so an object within a list sits directly above the
    // level whose key names that list.
    struct Level {
        std::string key, name, type;
    };
    std::vector<Level> levels;
    try {
        // The same text fails at the same number again, and the exception leaves levels as they
        // stood there. Names that come after the number in the text have not been read by then, so
        // the place may lack them.
        Json partial = Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::object_start)
                levels.emplace_back();
            else if (event == Json::parse_event_t::object_end && !levels.empty())
                levels.pop_back();
            else if (event == Json::parse_event_t::key && !levels.empty())
                levels.back().key = parsed.get<std::string>();
            else if (event == Json::parse_event_t::value && !levels.empty() && parsed.is_string()) {
                if (levels.back().key == "name") levels.back().name = parsed.get<std::string>();
                if (levels.back().key == "type") levels.back().type = parsed.get<std::string>();
            }
            return true;
        });
    } catch (const Json::exception&) {
    }
    if (levels.empty()) return "";
    std::string object, component;
    // Walks from the innermost object outwards and keeps the first match, so a child is named
    // rather than its parent. For an object "Lamp" whose component of type "Glow" has the bad
    // number under "size", level 2 lies under "components" and gives Glow, level 1 lies under
    // "objects" and gives Lamp, and the result is "object 'Lamp', Glow: field 'size'". The root
    // has no level above it, hence i > 0.
    for (std::size_t i = levels.size() - 1; i > 0; --i) {
        const std::string& under = levels[i - 1].key;
        if (component.empty() && under == "components") component = levels[i].type;
        if (object.empty() && !levels[i].name.empty()) {
            if (under == "objects" || under == "children") object = "object '" + levels[i].name + "'";
            if (under == "materials") object = "material '" + levels[i].name + "'";
        }
    }
    // A component type is told only together with its object, since the type alone would not say
    // which of many is meant.
    std::string place = object;
    if (!object.empty() && !component.empty()) place += ", " + component;
    if (!levels.back().key.empty())
        place += (place.empty() ? "" : ": ") + std::string("field '") + levels.back().key + "'";
    return place;
}

// Builds the scene in passes: materials, the object tree, the components, their fields, and last
// the button operations. By the time a component's fields are read, each object and component of
// the file exists, so the order in the file does not matter for references. The lists grow during
// a load and are not cleared, so one loader serves one load.
class Loader {
public:
    // The scene, services and registry are held by reference and must outlive the loader; the file
    // name is kept only for messages.
    Loader(Scene& scene, const Services& services, const ComponentRegistry& registry, std::string file)
        : scene_(scene), services_(services), registry_(registry), file_(std::move(file)) {}

    void load(const Json& root) {
        if (!root.is_object()) fail("the scene must be a JSON object");
        // Unknown keys are refused rather than skipped, so that a misspelt one does not silently
        // lose its setting.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects" && it.key() != "materials" && it.key() != "spaceIsTouch")
                fail("unknown top-level key '" + it.key() + "'");
        if (root.contains("spaceIsTouch")) {
            if (!root["spaceIsTouch"].is_boolean()) fail("\"spaceIsTouch\" must be true or false");
            scene_.setSpaceIsTouch(root["spaceIsTouch"].get<bool>());
        }
        // Materials come before the objects, so that they are there when component fields are
        // read.
        if (root.contains("materials")) materials(root["materials"]);
        if (!root.contains("objects") || !root["objects"].is_array()) fail("the scene needs a list \"objects\"");
        for (auto& o : root["objects"]) object(o, nullptr, 1);
        for (auto& [object, desc] : objects_) components(*object, *desc);
        // All fields are applied before the first finish: a button may target an object further
        // down the file, whose components must have their own fields before they are asked for an
        // operation.
        for (auto& p : pending_) apply(p);
        for (auto& p : pending_) finish(p);
    }

private:
    [[noreturn]] void fail(const std::string& what) { throw LoadError(file_ + ": " + what); }

    // The last member, the field, starts empty; callers set it before each read so that an error
    // can name the place.
    BindContext context(const std::string& object, const std::string& component) {
        return BindContext{scene_, services_.assets, file_, object, component, {}};
    }

    void materials(const Json& list) {
        if (!list.is_array()) fail("\"materials\" must be a list");
        for (auto& m : list) {
            if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
                fail("every material needs a \"name\"");
            std::string name = m["name"];
            // Scene::material returns the first match, so a second material of the same name could
            // never be found.
            if (scene_.material(name)) fail("two materials are named '" + name + "'");
            Material& mat = scene_.createMaterial(name);
            // A material has no object or component, so its name stands in the object's place in
            // messages.
            BindContext c{scene_, services_.assets, file_, "material " + name, {}, {}};
            for (auto it = m.begin(); it != m.end(); ++it) {
                c.field = it.key();
                if (it.key() == "name") continue;
                if (it.key() == "shader") {
                    readField(it.value(), mat.shader, c);
                    // A plain word: the name becomes a file's name below the data folder.
                    bool word = !mat.shader.empty() && std::all_of(mat.shader.begin(), mat.shader.end(), [](char ch) {
                        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
                    });
                    if (!word) c.fail("expects a shader name of small letters, digits and '_'");
                    // The built-in unlit shader needs no file. For others the fragment file must
                    // exist now, so that a missing shader stops the load instead of showing up at
                    // drawing time.
                    if (mat.shader != kUnlitShader &&
                        !std::filesystem::is_regular_file(services_.assets.resolve(effectFile(mat.shader, ".frag"))))
                        c.fail("names the shader '" + mat.shader + "', which is not installed");
                } else if (it.key() == "color") {
                    readField(it.value(), mat.color, c);
                } else if (it.key() == "textures") {
                    if (!it.value().is_object()) c.fail("expects an object of texture slots");
                    for (auto t = it.value().begin(); t != it.value().end(); ++t) {
                        TextureSlot& slot = mat.textures[t.key()];
                        // The slot's name joins the field, as in "textures.main", so an error
                        // tells which slot is wrong. The same field stands for the texture, the
                        // offset and the tiling of that slot.
                        c.field = "textures." + t.key();
                        if (!t.value().is_object() || !t.value().contains("texture"))
                            c.fail("a slot needs a \"texture\"");
                        readField(t.value()["texture"], slot.texture, c);
                        // An offset or tiling that the file leaves out keeps the value a new
                        // TextureSlot has.
                        if (t.value().contains("offset")) readField(t.value()["offset"], slot.offset, c);
                        if (t.value().contains("tiling")) readField(t.value()["tiling"], slot.tiling, c);
                    }
                } else {
                    c.fail("unknown field");
                }
            }
        }
    }

    // Each level of children is a level of recursion here and in the object tree: a bound keeps a
    // hostile file from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // Creates one object and then its children, each after its parent, because createObject needs
    // the parent to exist. Top-level objects have depth 1, so depth 64 is accepted and 65 fails
    // before anything is created for it.
    void object(const Json& desc, GameObject* parent, int depth) {
        if (!desc.is_object()) fail("every object must be a JSON object");
        if (depth > kMaxDepth) fail("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
        if (!desc.contains("name") || !desc["name"].is_string() || desc["name"].get<std::string>().empty())
            fail("every object needs a non-empty \"name\"");
        std::string name = desc["name"];
        // Names are unique across the whole scene, not just among siblings, because the scene's
        // name index holds one object for each name.
        if (scene_.find(name)) fail("two objects are named '" + name + "'");
        GameObject& o = scene_.createObject(name, parent);
        BindContext c = context(name, {});
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            c.field = it.key();
            const std::string& k = it.key();
            if (k == "name" || k == "components" || k == "children") continue;
            if (k == "active") {
                bool on = true;
                readField(it.value(), on, c);
                // The flag is only noted here. Scene::load sets it once all objects and components
                // are complete, so liveness is worked out a single time on a finished tree.
                activeFlags_.emplace_back(&o, on);
            } else if (k == "layer") {
                readField(it.value(), o.layer, c);
            } else if (k == "position") {
                Vector3 p;
                readField(it.value(), p, c);
                o.transform().setLocalPosition(p);
            } else if (k == "rotation") {
                Vector3 r;
                readField(it.value(), r, c);
                o.transform().setLocalRotation(Quaternion::euler(r));
            } else if (k == "scale") {
                Vector3 s;
                readField(it.value(), s, c);
                o.transform().setLocalScale(s);
            } else {
                c.fail("unknown field");
            }
        }
        // Added before the children are visited, which keeps the list in file order with parents
        // first; components are then created in that same order.
        objects_.emplace_back(&o, &desc);
        if (desc.contains("children")) {
            if (!desc["children"].is_array()) c.fail("\"children\" must be a list");
            for (auto& child : desc["children"]) object(child, &o, depth + 1);
        }
    }

    // Only creates the components and queues them with their descriptions. Reading fields here
    // would be too early, as objects later in the list have no components yet.
    void components(GameObject& o, const Json& desc) {
        if (!desc.contains("components")) return;
        BindContext c = context(o.name(), {});
        if (!desc["components"].is_array()) c.fail("\"components\" must be a list");
        for (auto& cs : desc["components"]) {
            if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
                c.fail("every component needs a \"type\"");
            std::string typeName = cs["type"];
            const auto* type = registry_.find(typeName);
            if (!type) c.fail("unknown component type '" + typeName + "'");
            // A component whose own data files are bad (a catalogue, say) throws LoadError naming them.
            Component& added = o.addComponent(type->make(services_.data));
            pending_.push_back({&added, type, &cs, typeName});
        }
    }

    // Runs the type's own field reader and then handles "enabled", which is common to all
    // component types and so is read here. Without that key the component keeps the state it was
    // made with.
    void apply(const PendingComponent& p) {
        BindContext c = context(p.component->gameObject().name(), p.typeName);
        p.type->apply(*p.component, *p.desc, c);
        if (p.desc->contains("enabled")) {
            bool on = true;
            c.field = "enabled";
            readField((*p.desc)["enabled"], on, c);
            p.component->setEnabled(on);
        }
        // Keeps the type's name and dump function for this component, for typeName and dumpFields.
        scene_.setType(p.component, p.typeName, p.type->dump);
    }

    // Connects a button to the operation it names. The target's components are asked in their
    // order and the first that offers the operation wins; an empty run means "not offered".
    // Components other than buttons pass through untouched.
    void finish(const PendingComponent& p) {
        auto* button = dynamic_cast<Button*>(p.component);
        if (!button) return;
        BindContext c = context(button->gameObject().name(), p.typeName);
        c.field = "operation";
        if (!button->target) c.fail("a button needs a target");
        for (auto& comp : button->target->components()) {
            if (Component::Operation op = comp->operation(button->operation); op.run) {
                button->onClick = std::move(op.run);
                button->answers = std::move(op.answers);
                return;
            }
        }
        c.fail("'" + button->target->name() + "' offers no operation '" + button->operation + "'");
    }

public:
    // Holds an entry only for objects whose description has "active"; Scene::load reads it after
    // load() has returned.
    std::vector<std::pair<GameObject*, bool>> activeFlags_;

private:
    Scene& scene_;
    const Services& services_;
    const ComponentRegistry& registry_;
    std::string file_;
    // Pointers into the parsed root, parents before their children.
    std::vector<std::pair<GameObject*, const Json*>> objects_;
    std::vector<PendingComponent> pending_;
};

}  // namespace

// Reads, parses and builds a scene, or throws. The text is kept after parsing to turn byte
// positions into line numbers. The root is declared before the loader and outlives it, as the
// loader stores pointers into it. If building fails, the unique_ptr discards the half-made scene.
std::unique_ptr<Scene> Scene::load(const Services& services, const std::string& path,
                                   const ComponentRegistry& registry) {
    std::string text = readInputFile(path, kSceneFileLimit, "scene file");
    auto lineOf = [&](std::size_t byte) {
        std::size_t upto = std::min(byte, text.size());
        return std::to_string(1 + std::count(text.begin(), text.begin() + long(upto), '\n'));
    };
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 3: syntax error ...":
        // the line is already in front, so only the last part is kept.
        auto cut = what.find(": ", what.find("] "));
        throw LoadError(path + ":" + lineOf(e.byte) + ": " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    } catch (const Json::out_of_range& e) {
        // A number beyond what a double holds: "... number overflow parsing '1e400'". The parser
        // does not say where, so the line is that of the number's first appearance.
        std::string what = e.what();
        std::size_t quote = what.find('\'');
        // Takes what stands between the quotes: from '1e400', seven characters with its quotes,
        // the length works out as 5. This relies on the closing quote being the last character of
        // the message.
        std::string number = quote == std::string::npos ? "" : what.substr(quote + 1, what.size() - quote - 2);
        std::size_t at = number.empty() ? std::string::npos : text.find(number);
        std::string place = placeOfStop(text);
        throw LoadError(path + (at == std::string::npos ? "" : ":" + lineOf(at)) + ": " +
                        (place.empty() ? "" : place + ": ") + "the number " +
                        (number.empty() ? std::string("") : number + " ") + "is out of range");
    }
    auto scene = std::make_unique<Scene>(services, path);
    Loader loader(*scene, services, registry, path);
    loader.load(root);
    // All flags must be in place before the roots are refreshed below, since whether an object is
    // live depends on its parents' flags too.
    for (auto& [object, on] : loader.activeFlags_) object->active_ = on;
    for (GameObject* o : scene->order_)
        if (!o->parent()) o->refreshLiveness();
    // Sizes the list of cameras once, before any frame asks for it.
    scene->camerasByDepth();
    return scene;
}

// The unique_ptr keeps the object's address fixed while owned_ grows, so the plain pointers in
// order_ and byName_ stay valid. A name already in use would be redirected to the new object, so
// callers check with find first. The order of creation is also the order used for drawing and hit
// tests.
GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    owned_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* o = owned_.back().get();
    o->setParent(parent);
    order_.push_back(o);
    byName_[name] = o;
    return *o;
}

// The returned reference survives later additions, as the list holds pointers. Duplicate names are
// not checked here; the loader does that.
Material& Scene::createMaterial(const std::string& name) {
    materials_.push_back(std::make_unique<Material>());
    materials_.back()->name = name;
    return *materials_.back();
}

GameObject* Scene::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Material* Scene::material(const std::string& name) const {
    for (auto& m : materials_)
        if (m->name == name) return m.get();
    return nullptr;
}

// Refills one shared buffer on each call, so the returned list changes under a caller who holds it
// while cameraFor or another call runs. Lowest depth comes first, and the strict comparison keeps
// ties in scene order: depths 2, 0, 0 become 0, 0, 2 with the two zeros unswapped.
const std::vector<Camera*>& Scene::camerasByDepth() const {
    cameras_.clear();
    for (GameObject* o : order_)
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) cameras_.push_back(c);
    // Insertion keeps equal depths in scene order without the buffer std::stable_sort allocates.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    return cameras_;
}

Json Scene::dumpFields(const Component& component) const {
    auto it = types_.find(&component);
    return it == types_.end() ? Json::object() : it->second.second(component);
}

const std::string& Scene::typeName(const Component& component) const {
    // A static empty text, so that the returned reference stays valid for a component without a
    // recorded type.
    static const std::string none;
    auto it = types_.find(&component);
    return it == types_.end() ? none : it->second.first;
}

// Goes from the greatest depth down, so the camera drawn last among those that see the layer is
// chosen; at equal depth it is the later one in the scene. Null if no active camera sees it.
Camera* Scene::cameraFor(const GameObject& object) const {
    const auto& cams = camerasByDepth();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->seesLayer(object.layer)) return *it;
    return nullptr;
}

// The circle that stands for an object on the screen: x and y are its centre and z is its radius,
// both in pixels. Empty when no camera sees the object or it lies behind a perspective camera.
std::optional<Vector3> Scene::projectedCircle(const GameObject& object) const {
    Camera* cam = cameraFor(object);
    if (!cam) return std::nullopt;
    int w = services_.screen.width(), h = services_.screen.height();
    Vector3 at = cam->worldToScreen(object.transform().position(), w, h);
    if (!cam->orthographic && at.z <= 0) return std::nullopt;
    Vector3 s = object.transform().lossyScale();
    // Half the longer side, taking the object as one unit wide before scaling: scale (2, 1) gives
    // 1. A sprite's own size replaces that unit: with a sprite of 3 by 4 and the same scale the
    // sides are 6 and 4, so the extent is 3.
    float extent = 0.5f * std::max(std::fabs(s.x), std::fabs(s.y));
    if (auto* sr = object.getComponent<SpriteRenderer>(); sr && sr->sprite) {
        Vector2 b = sr->sprite->boundsSize();
        extent = 0.5f * std::max(std::fabs(s.x) * b.x, std::fabs(s.y) * b.y);
    }
    return Vector3{at.x, at.y, extent * cam->pixelsPerUnitAt(at.z, h)};
}

// Finds the button under a touch in two passes: interface elements first, as they lie above the
// world, then world objects by their projected circles. Null means the touch hits no usable
// button.
Button* Scene::buttonAt(float x, float y) const {
    int w = services_.screen.width(), h = services_.screen.height();
    auto buttonOf = [](GameObject* o) -> Button* {
        // Climbs from the touched element to its nearest usable button, so that an image placed
        // inside a button still presses it.
        for (GameObject* p = o; p; p = p->parent())
            if (auto* b = p->getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return b;
        return nullptr;
    };
    // Interface elements draw in file order, so the last one under the touch is on top.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        GameObject* o = *it;
        auto* rect = o->getComponent<UIRect>();
        if (!rect || !o->activeInHierarchy()) continue;
        bool catches = o->getComponent<UIImage>() || o->getComponent<Button>();
        if (!catches || !rect->screenRect(w, h).contains(x, y)) continue;
        // The search ends at the topmost element hit even when it belongs to no button: the null
        // result lets a plain image shield whatever lies beneath it, world buttons included.
        return buttonOf(o);
    }
    Button* best = nullptr;
    int bestOrder = 0;
    for (GameObject* o : order_) {
        auto* b = o->getComponent<Button>();
        // Objects with a UIRect were dealt with in the first pass and must not be hit again
        // through a projected circle.
        if (!b || !b->isActiveAndEnabled() || !b->interactable || o->getComponent<UIRect>()) continue;
        auto circle = projectedCircle(*o);
        if (!circle) continue;
        float dx = x - circle->x, dy = y - circle->y;
        auto* r = o->getComponent<Renderer>();
        int order = r ? r->sortingOrder : 0;
        // Compares squares, which spares a square root. The highest sorting order wins, and >=
        // lets the later object win a tie, matching the order of the scene; an object without a
        // renderer counts as 0.
        if (dx * dx + dy * dy <= circle->z * circle->z && (!best || order >= bestOrder)) best = b, bestOrder = order;
    }
    return best;
}

// The centre of an object on the screen, from its rectangle for interface elements and from the
// projected circle for others; empty when the latter has no circle.
std::optional<Vector2> Scene::screenPointOf(const GameObject& object) const {
    if (auto* rect = object.getComponent<UIRect>()) {
        ScreenRect r = rect->screenRect(services_.screen.width(), services_.screen.height());
        return Vector2{r.centerX(), r.centerY()};
    }
    if (auto c = projectedCircle(object)) return Vector2{c->x, c->y};
    return std::nullopt;
}

}  // namespace platform
