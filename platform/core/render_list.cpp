// Taking a frame's render list from the scene: the cameras' items sorted, the interface in order,
// every picture, effect and name by its number in the list's tables.
#include "platform/render_list.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/render_extract.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace platform {

// Refills one RenderList per frame: extractRenderList clears the last frame's entries, reads the
// engine's settings, then adds each camera's sorted items, the interface and finally the overlays.
// Items hold a first index and a count into shared flat arrays, so those arrays may only grow
// while a frame is being taken. Pictures, materials, shaders and properties are stored as numbers
// into name tables, which clearFrame leaves alone: a name keeps its number from frame to frame,
// and a new name is appended.
int RenderList::numberOf(std::vector<std::string>& table, const std::string& name) {
    auto it = std::find(table.begin(), table.end(), name);
    if (it != table.end()) return int(it - table.begin());
    table.push_back(name);
    return int(table.size() - 1);
}

// Recycles an item from an earlier frame so that its strings can reuse their storage. Old values
// are still in it, so the caller must set every field. The reference holds until texts grows
// again.
TextItem& RenderList::newText() {
    if (spareTexts_.empty()) return texts.emplace_back();
    texts.push_back(std::move(spareTexts_.back()));
    spareTexts_.pop_back();
    return texts.back();
}

// Name tables and prefetch survive this: the tables keep their numbers valid, and prefetch changes
// with the scene.
void RenderList::clearFrame() {
    cameras.clear();
    items.clear();
    parameters.clear();
    billboards.clear();
    ui.clear();
    overlay.clear();
    captions.clear();
    for (TextItem& t : texts) spareTexts_.push_back(std::move(t));
    texts.clear();
    sceneTexts = 0;
}

// The address identifies the element from frame to frame for as long as it lives; a later object
// may get the same one.
std::uint64_t elementKey(const GameObject& element) { return reinterpret_cast<std::uintptr_t>(&element); }

namespace {

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

int pictureOf(RenderList& list, const Sprite* s) {
    return s ? RenderList::numberOf(list.pictures, s->path()) : kNoPicture;
}

void addMesh(RenderList& list, DrawItem& item, const MeshRenderer& r) {
    item.kind = DrawItem::Kind::Mesh;
    item.model = modelMatrix(r.transform());
    item.mesh = r.mesh;
    Vector3 s = r.transform().lossyScale();
    // An odd number of negative factors mirrors the mesh and reverses its triangles' winding: (-1,
    // 1, 1) is mirrored, (-1, -1, 1) is a half turn and is not.
    item.mirrored = s.x * s.y * s.z < 0;
    item.material = r.material ? RenderList::numberOf(list.materials, r.material->name) : 0;
    item.shader = r.material ? RenderList::numberOf(list.shaders, r.material->shader) : 0;
    // The mesh's textures form one run in the shared array, so nothing else may add parameters
    // until the count is taken below.
    item.firstParameter = list.parameters.size();
    if (r.material)
        for (const auto& [property, slot] : r.material->textures)
            list.parameters.push_back({RenderList::numberOf(list.properties, property), pictureOf(list, slot.texture),
                                       slot.offset, slot.tiling});
    item.parameterCount = list.parameters.size() - item.firstParameter;
    static const Material kPlain;
    item.color = r.material ? r.material->color : kPlain.color;
}

void addSprite(RenderList& list, DrawItem& item, const SpriteRenderer& r) {
    item.kind = DrawItem::Kind::Sprite;
    item.material = r.material ? RenderList::numberOf(list.materials, r.material->name) : 0;
    item.picture = pictureOf(list, r.sprite);
    item.color = r.material ? times(r.color, r.material->color) : r.color;
    // Without a sprite there is no size to work from; the item still joins the list, with default
    // placement and no picture.
    if (!r.sprite) return;
    const Transform& t = r.transform();
    Vector3 s = t.lossyScale();
    Vector2 b = r.sprite->boundsSize();
    item.position = t.position();
    item.rotation = t.rotation();
    // The sprite's size is folded into the scale, so a unit quad is enough to draw it: bounds 2 by
    // 1 at scale 3 give 6 by 3.
    item.scale = {s.x * b.x, s.y * b.y, s.z};
}

void addParticles(RenderList& list, DrawItem& item, const ParticleSystem& p) {
    item.kind = DrawItem::Kind::Particles;
    item.picture = pictureOf(list, p.texture);
    item.firstBillboard = list.billboards.size();
    item.billboardCount = p.particles().size();
    // Billboards take their size from the x scale alone, and the absolute value keeps it positive
    // in a mirrored system. A particle of size 2 at scale -3 gets the half size 0.5 * 2 * 3 = 3.
    float scale = std::fabs(p.transform().lossyScale().x);
    for (const Particle& particle : p.particles())
        list.billboards.push_back(
            {p.transform().transformPoint(particle.position), 0.5f * particle.size * scale,
             lerp(p.startColor, p.endColor, particle.lifetime > 0 ? particle.age / particle.lifetime : 1)});
}

void addCamera(RenderList& list, const Scene& scene, const Camera& camera) {
    CameraView view;
    view.clear = camera.clear;
    view.background = camera.background;
    view.orthographic = camera.orthographic;
    view.view = viewMatrix(camera);
    view.projection = projectionMatrix(camera, list.stage.width, list.stage.height);
    view.rotation = camera.transform().rotation();
    view.firstItem = list.items.size();
    for (GameObject* o : scene.objects()) {
        if (!camera.seesLayer(o->layer) || !o->activeInHierarchy()) continue;
        // View-space depth of the object's origin, shared by all of its components; meshes and
        // sprites are not sorted by their actual extent.
        float distance = view.view.transformPoint(o->transform().position()).z;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            DrawItem item;
            if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
                item.sortingOrder = m->sortingOrder;
                addMesh(list, item, *m);
            } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
                item.sortingOrder = s->sortingOrder;
                // A system with no particles falls through to the continue and adds no item.
                addSprite(list, item, *s);
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && !p->particles().empty()) {
                item.sortingOrder = p->sortingOrder;
                addParticles(list, item, *p);
            } else {
                continue;
            }
            item.distance = distance;
            // The position before sorting, unique within the list, which lets the comparison below
            // settle every tie.
            item.index = list.items.size();
            list.items.push_back(item);
        }
    }
    // Ties go by scene order: as stable as std::stable_sort, without the buffer it allocates.
    std::sort(list.items.begin() + std::ptrdiff_t(view.firstItem), list.items.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  // Lower sorting orders come first, and within one order the farther item does,
                  // so that nearer ones are drawn over it. Items of (order, distance) (0, 5), (1,
                  // 20) and (0, 9) end up as (0, 9), (0, 5), (1, 20).
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  if (a.distance != b.distance) return a.distance > b.distance;
                  return a.index < b.index;
              });
    view.itemCount = list.items.size() - view.firstItem;
    list.cameras.push_back(view);
}

// Fills every field of a possibly recycled item and returns its number in texts. The font size is
// scaled to the stage here, so pixelSize already suits this frame.
int addText(RenderList& list, const UIText& text, const ScreenRect& box) {
    TextItem& t = list.newText();
    t.key = reinterpret_cast<std::uintptr_t>(&text);
    t.text = text.text;
    t.language = list.language;
    t.pixelSize = text.fontSize * UIRect::scaleFactor(list.stage.width, list.stage.height);
    t.bold = text.bold;
    t.balanced = true;
    t.color = text.color;
    t.box = box;
    return int(list.texts.size() - 1);
}

// Every picture the scene's materials and objects hold now, shown or not; not the others its
// components name (another language's logo), which show only once put on an object.
void addScenePictures(RenderList& list, const Scene& scene) {
    // Adds a picture once and skips null sprites. The search is linear, but it runs only when a
    // scene starts.
    auto add = [&](const Sprite* s) {
        int picture = pictureOf(list, s);
        if (picture != kNoPicture &&
            std::find(list.prefetch.begin(), list.prefetch.end(), picture) == list.prefetch.end())
            list.prefetch.push_back(picture);
    };
    for (const auto& material : scene.materials())
        for (const auto& [property, slot] : material->textures) add(slot.texture);
    for (GameObject* o : scene.objects())
        for (const auto& c : o->components()) {
            if (auto* image = dynamic_cast<const UIImage*>(c.get()))
                add(image->sprite);
            else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()))
                add(sprite->sprite);
            else if (auto* particles = dynamic_cast<const ParticleSystem*>(c.get()))
                add(particles->texture);
        }
}

void addInterface(RenderList& list, const Scene& scene) {
    int w = list.stage.width, h = list.stage.height;
    for (GameObject* o : scene.objects()) {
        auto* rect = o->getComponent<UIRect>();
        if (!rect) continue;
        auto* text = o->getComponent<UIText>();
        ScreenRect r = rect->screenRect(w, h);
        // Done before the activity check, so texts of hidden objects are listed too, though no
        // interface item refers to them.
        int textNumber = text && !text->text.empty() ? addText(list, *text, r) : -1;
        if (!o->activeInHierarchy()) continue;
        UiItem item;
        item.key = elementKey(*o);
        item.rect = r;
        if (auto* image = o->getComponent<UIImage>(); image && image->enabled()) {
            item.image = true;
            item.picture = pictureOf(list, image->sprite);
            if (image->sprite)
                item.pictureWidth = image->sprite->widthPx(), item.pictureHeight = image->sprite->heightPx();
            item.imageColor = image->color;
            item.fit = image->preserveAspect ? PictureFit::Inside : PictureFit::Stretch;
        }
        // A disabled text is also listed in texts, but its number is withheld here, so the element
        // shows none.
        if (text && text->enabled() && !text->text.empty()) item.text = textNumber;
        list.ui.push_back(item);
    }
    // Marks where the scene's own texts end; those that overlays add come after it.
    list.sceneTexts = list.texts.size();
}

}  // namespace

void extractRenderList(Engine& engine, int targetWidth, int targetHeight, RenderList& list) {
    list.clearFrame();
    list.stage = fitStage(targetWidth, targetHeight);
    const Scene* scene = engine.scene();
    std::uint64_t number = scene ? engine.sceneNumber() : 0;
    // Must be compared before list.scene is overwritten below. It is true for one extraction per
    // new scene number; without a scene the stored number becomes 0, so the next scene counts as a
    // start again.
    list.sceneStarts = number != list.scene && scene;
    list.scene = number;
    list.dataFolder = engine.options().dataRoot;
    list.language = engine.options().language;
    // Calm motion stills the effects too: they show as at the start, for as long as they are up.
    list.effectsTime = engine.options().reduceMotion ? 0.0f : engine.time().time();
    list.focusRing = engine.focusRing();
    if (list.sceneStarts) {
        list.prefetch.clear();
        // Every shader a new scene names has its number from the start: a renderer can make it
        // ready with the scene rather than in the frame that first shows it.
        for (const auto& material : scene->materials()) RenderList::numberOf(list.shaders, material->shader);
        addScenePictures(list, *scene);
    }
    if (scene) {
        for (const Camera* camera : scene->camerasByDepth()) addCamera(list, *scene, *camera);
        addInterface(list, *scene);
    }
    // Overlays run last and receive the list itself, after the scene's part is complete.
    for (const auto& overlay : engine.overlays()) overlay(engine, list);
}

}  // namespace platform
