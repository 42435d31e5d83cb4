// Taking a frame's render list from the scene: the cameras' items sorted, the interface in order.
#include "platform/render_list.h"

#include <algorithm>
#include <cmath>

#include "platform/ads.h"
#include "platform/effects.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace platform {

namespace {

// Flattens a scene into the lists a renderer draws from. extractRenderList empties the per-frame
// lists, addCamera appends one run of items for each camera and sorts that run alone, and
// addInterface then adds the interface elements in scene order. Particle items refer to a range in
// a shared list of billboards. Shader names stay in the list from frame to frame, so their ids
// hold, while the pointers to materials, sprites and texts are good only as long as the scene is
// unchanged.
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The id is the name's position in the list. Names are appended and not removed here, since a
// removal would shift the ids after it.
int shaderId(std::vector<std::string>& shaders, const std::string& name) {
    auto it = std::find(shaders.begin(), shaders.end(), name);
    if (it != shaders.end()) return int(it - shaders.begin());
    shaders.push_back(name);
    return int(shaders.size() - 1);
}

void addMesh(RenderList& list, DrawItem& item, const MeshRenderer& r) {
    item.kind = DrawItem::Kind::Mesh;
    item.model = modelMatrix(r.transform());
    item.mesh = r.mesh;
    Vector3 s = r.transform().lossyScale();
    // An odd number of negative axes turns the mesh inside out: scale (-1, 1, 1) is mirrored, (-1,
    // -1, 1) is just a half turn.
    item.mirrored = s.x * s.y * s.z < 0;
    item.material = r.material;
    // Id 0 stands both for a mesh without a material and for the first shader in the list, the one
    // whose materials get their main texture looked up below.
    item.shader = r.material ? shaderId(list.shaders, r.material->shader) : 0;
    item.mainTexture = nullptr;
    if (r.material && item.shader == 0)
        if (auto it = r.material->textures.find("_MainTex"); it != r.material->textures.end())
            item.mainTexture = &it->second;
    static const Material kPlain;
    item.color = r.material ? r.material->color : kPlain.color;
}

void addSprite(DrawItem& item, const SpriteRenderer& r) {
    item.kind = DrawItem::Kind::Sprite;
    item.material = r.material;
    item.picture = r.sprite;
    item.color = r.material ? times(r.color, r.material->color) : r.color;
    // An item without a sprite is still listed, with its placement left at the defaults.
    if (!r.sprite) return;
    const Transform& t = r.transform();
    Vector3 s = t.lossyScale();
    Vector2 b = r.sprite->boundsSize();
    item.position = t.position();
    item.rotation = t.rotation();
    // The sprite's own size goes into the scale, so one unit quad fits all sprites: scale 2 on a
    // sprite 1.5 wide gives 3.
    item.scale = {s.x * b.x, s.y * b.y, s.z};
}

void addParticles(RenderList& list, DrawItem& item, const ParticleSystem& p) {
    item.kind = DrawItem::Kind::Particles;
    item.picture = p.texture;
    // Taken before the particles are appended, so it is the index of the first of them.
    item.firstBillboard = list.billboards.size();
    item.billboardCount = p.particles().size();
    // Billboards stay square, so one axis decides their size, and a mirrored object must not make
    // it negative.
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
    // Marks where this camera's run begins; the sort and the count below both start from it.
    view.firstItem = list.items.size();
    for (GameObject* o : scene.objects()) {
        if (!camera.seesLayer(o->layer) || !o->activeInHierarchy()) continue;
        // Distance along the viewing direction, not the straight line to the camera. All
        // components of one object share it.
        float distance = view.view.transformPoint(o->transform().position()).z;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            DrawItem item;
            if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
                item.sortingOrder = m->sortingOrder;
                addMesh(list, item, *m);
            } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
                item.sortingOrder = s->sortingOrder;
                addSprite(item, *s);
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && !p->particles().empty()) {
                item.sortingOrder = p->sortingOrder;
                addParticles(list, item, *p);
            } else {
                continue;
            }
            item.distance = distance;
            // The place before sorting, which settles ties in the comparison below.
            item.index = list.items.size();
            list.items.push_back(item);
        }
    }
    // Ties go by scene order: as stable as std::stable_sort, without the buffer it allocates.
    std::sort(list.items.begin() + std::ptrdiff_t(view.firstItem), list.items.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  // Farther items go first within one sorting order, so that nearer ones are drawn
                  // over them.
                  if (a.distance != b.distance) return a.distance > b.distance;
                  return a.index < b.index;
              });
    view.itemCount = list.items.size() - view.firstItem;
    list.cameras.push_back(view);
}

void addInterface(RenderList& list, const Scene& scene) {
    int w = list.stage.width, h = list.stage.height;
    for (GameObject* o : scene.objects()) {
        auto* rect = o->getComponent<UIRect>();
        if (!rect) continue;
        auto* text = o->getComponent<UIText>();
        ScreenRect r = rect->screenRect(w, h);
        // Comes before the check for activity, so texts of hidden elements are in this list as
        // well.
        if (text && !text->text.empty()) list.texts.push_back({text, r});
        if (!o->activeInHierarchy()) continue;
        UiItem item;
        item.object = o;
        item.rect = r;
        if (auto* image = o->getComponent<UIImage>(); image && image->enabled()) {
            item.image = true;
            item.picture = image->sprite;
            item.imageColor = image->color;
            item.preserveAspect = image->preserveAspect;
        }
        if (text && text->enabled()) item.text = text;
        // An element showing neither image nor text is listed too.
        list.ui.push_back(item);
    }
}

}  // namespace

void extractRenderList(Engine& engine, int targetWidth, int targetHeight, RenderList& list) {
    list.stage = fitStage(targetWidth, targetHeight);
    // Every shader a new scene names has its id from the start: a renderer can make it ready
    // with the scene rather than in the frame that first shows it.
    if (engine.scene() != list.scene && engine.scene())
        for (const auto& material : engine.scene()->materials()) shaderId(list.shaders, material->shader);
    // Must follow the comparison above, which still needs the previous frame's scene.
    list.scene = engine.scene();
    list.assets = &engine.assets();
    list.language = &engine.options().language;
    // Calm motion stills the effects too: they show as at the start, for as long as they are up.
    list.effectsTime = engine.options().reduceMotion ? 0.0f : engine.time().time();
    list.now = engine.time().timeExact();
    list.focusRing = engine.focusRing();
    list.adShown = engine.ads().modalShown();
    list.note = engine.note() ? &*engine.note() : nullptr;
    list.cameras.clear();
    list.items.clear();
    list.billboards.clear();
    list.ui.clear();
    list.texts.clear();
    // Without a scene the frame still has its stage, clock and note, with empty lists of things to
    // draw.
    if (!list.scene) return;
    for (const Camera* camera : list.scene->camerasByDepth()) addCamera(list, *list.scene, *camera);
    addInterface(list, *list.scene);
}

}  // namespace platform
