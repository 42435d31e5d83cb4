// Drawing meshes, sprites and particles through one camera.
#include "gl/world_pass.h"

#include <algorithm>
#include <cmath>

#include "gl/draw_bounds.h"

namespace platform::gl {

namespace {

bool isIdentitySlot(const TextureParameter& s) { return s.tiling == Vector2{1, 1} && s.offset == Vector2{}; }

// The draw's texture for a property, by its name; null when its material has none.
const TextureParameter* parameterOf(const RenderList& list, const DrawItem& item, const std::string& property) {
    for (std::size_t i = 0; i < item.parameterCount; ++i) {
        const TextureParameter& p = list.parameters[item.firstParameter + i];
        if (list.properties[std::size_t(p.property)] == property) return &p;
    }
    return nullptr;
}

// The unlit effect's picture: the material's main texture.
const TextureParameter* mainTextureOf(const RenderList& list, const DrawItem& item) {
    for (std::size_t i = 0; i < item.parameterCount; ++i)
        if (list.parameters[item.firstParameter + i].property == 0) return &list.parameters[item.firstParameter + i];
    return nullptr;
}

// Where a mesh puts a texture of this tiling and offset: its coordinates run 0..1 along x and y
// (quad) or x and z (plane); none for the sphere, which the texture wraps.
std::optional<Placement> meshPlacement(MeshKind mesh, const Mat4& mvp, const float st[4], int width, int height) {
    if (mesh == MeshKind::Sphere) return std::nullopt;
    Placement p = quadPlacement(mvp, width, height);
    if (mesh == MeshKind::Plane) p.origin = {-5, 0, -5}, p.alongU = {10, 0, 0}, p.alongV = {0, 0, 10};
    p.repeatsU = std::fabs(st[0]), p.repeatsV = std::fabs(st[1]);
    return p;
}

void stOf(const TextureParameter& slot, float st[4]) {
    st[0] = slot.tiling.x, st[1] = slot.tiling.y;
    st[2] = slot.offset.x, st[3] = slot.offset.y;
}

}  // namespace

// effects_ and resolved_ advance together, so effects_[id] belongs to list.shaders[id]. With 3
// names resolved and 5 in the list, only ids 3 and 4 are looked up.
void WorldPass::resolveShaders(const RenderList& list) {
    // Ids only grow: each name is resolved once, here, not on every draw.
    for (; resolved_ < list.shaders.size(); ++resolved_) effects_.push_back(gpu_.effects.get(list.shaders[resolved_]));
}

// The id must index list.shaders. A null result sends drawMesh() down its unlit path.
Effect* WorldPass::effect(const RenderList& list, int shader) {
    resolveShaders(list);
    return effects_[std::size_t(shader)];
}

GLuint WorldPass::layerSampler(const std::optional<Placement>& at, const Texture& layer) const {
    if (gpu_.plainPaths || !at) return gpu_.repeat;
    bool crisp = magnifiedOnly(texelScale(*at, float(layer.texelsW), float(layer.texelsH)));
    return crisp ? gpu_.repeatCrisp : gpu_.repeat;
}

const Texture& WorldPass::layer(const RenderList& list, const TextureParameter& slot,
                                const std::optional<Placement>& at) {
    const std::string& path = list.pictures[std::size_t(slot.picture)];
    return gpu_.textures.picture(path, at ? &*at : nullptr);
}

std::size_t WorldPass::coverIndex(const RenderList& list, const CameraView& camera, const Mat4& viewProjection) const {
    if (gpu_.plainPaths) return 0;
    for (std::size_t i = camera.itemCount; i-- > 0;) {
        const DrawItem& r = list.items[camera.firstItem + i];
        if (r.kind != DrawItem::Kind::Sprite || r.picture == kNoPicture || drawable(r.color).a < 1) continue;
        const Texture* t = gpu_.textures.uploaded(list.pictures[std::size_t(r.picture)]);
        if (!t || !t->opaque) continue;
        // Without perspective or a turn, the unit quad lands on an upright rectangle.
        const Mat4 matrix = spriteMatrix(r, viewProjection);
        const float* m = matrix.m;
        if (m[3] != 0 || m[7] != 0 || m[15] <= 0 || m[1] != 0 || m[4] != 0) continue;
        float halfW = std::fabs(m[0]) / 2, halfH = std::fabs(m[5]) / 2, w = m[15];
        if ((m[12] - halfW) / w <= -1 && (m[12] + halfW) / w >= 1 && (m[13] - halfH) / w <= -1 &&
            (m[13] + halfH) / w >= 1)
            return i;
    }
    return 0;
}

void WorldPass::clear(const CameraView& camera) {
    switch (camera.clear) {
        case ClearMode::Color: {
            const Color& c = camera.background;
            // The window shows the background as if composed over black.
            glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours already drawn but forgets their depth, so this camera's items are not
        // hidden behind them.
        case ClearMode::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
}

void WorldPass::warm(const RenderList& list, const CameraView& camera) {
    if (compiledAheadOfDraw(list, camera)) return;
    warming_ = true;
    gpu_.textures.peek(true);
    draw(list, camera);
    ++warmTurn_;
    gpu_.textures.peek(false);
    warming_ = false;
}

void WorldPass::draw(const RenderList& list, const CameraView& camera) {
    width_ = list.stage.width, height_ = list.stage.height;
    Mat4 viewProjection = camera.projection * camera.view;
    // What an opaque sprite hides entirely is not drawn, nor is the clear under it.
    std::size_t from = warming_ ? 0 : coverIndex(list, camera, viewProjection);
    if (from == 0) clear(camera);
    for (std::size_t i = from; i < camera.itemCount; ++i) {
        const DrawItem& item = list.items[camera.firstItem + i];
        // Warming takes one draw at a time, in turn: each new kind costs its compilation.
        if (warming_ && (i != warmTurn_ % camera.itemCount || !uploaded(list, item))) continue;
        drawItem(list, item, camera);
    }
    glDisable(GL_CULL_FACE);
}

bool WorldPass::compiledAheadOfDraw(const RenderList& list, const CameraView& camera) {
    if (camera.itemCount == 0 || gpu_.plainPaths) return false;
    const DrawItem& item = list.items[camera.firstItem + warmTurn_ % camera.itemCount];
    if (item.kind != DrawItem::Kind::Mesh || (item.mesh != MeshKind::Quad && item.mesh != MeshKind::Plane) ||
        !uploaded(list, item))
        return false;
    Effect* e = effect(list, item.shader);
    if (!e || e->apartKnown()) return false;
    e->apart();
    return true;
}

bool WorldPass::uploaded(const RenderList& list, const DrawItem& item) const {
    auto has = [&](int picture) {
        return picture == kNoPicture || gpu_.textures.uploaded(list.pictures[std::size_t(picture)]);
    };
    if (item.kind != DrawItem::Kind::Mesh) return has(item.picture);
    for (std::size_t i = 0; i < item.parameterCount; ++i)
        if (!has(list.parameters[item.firstParameter + i].picture)) return false;
    return true;
}

void WorldPass::drawItem(const RenderList& list, const DrawItem& item, const CameraView& camera) {
    switch (item.kind) {
        case DrawItem::Kind::Mesh:
            drawMesh(list, item, camera);
            break;
        case DrawItem::Kind::Sprite:
            drawSprite(list, item, camera.projection * camera.view);
            break;
        case DrawItem::Kind::Particles:
            drawParticles(list, item, camera, camera.projection * camera.view);
            break;
    }
}

void WorldPass::drawMesh(const RenderList& list, const DrawItem& r, const CameraView& camera) {
    Mat4 mvp = camera.projection * camera.view * r.model;
    if (invisible(r.color) && !warming_) {
        // Faded out for now: its pictures get ready for when it shows, where it will show.
        for (std::size_t i = 0; i < r.parameterCount; ++i) {
            const TextureParameter& slot = list.parameters[r.firstParameter + i];
            if (slot.picture == kNoPicture) continue;
            float st[4];
            stOf(slot, st);
            std::optional<Placement> at = meshPlacement(r.mesh, mvp, st, width_, height_);
            gpu_.textures.prefetch(list.pictures[std::size_t(slot.picture)], at ? &*at : nullptr);
        }
        return;
    }
    const Mesh& mesh = gpu_.meshes.get(r.mesh);
    // Only the closed sphere hides its back faces; quads and planes show from either side.
    if (r.mesh == MeshKind::Sphere) {
        glEnable(GL_CULL_FACE);
        glFrontFace(r.mirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }

    if (Effect* e = effect(list, r.shader)) {
        drawEffect(list, *e, r, camera, mesh);
        return;
    }
    const Texture* tex = &gpu_.textures.white();
    float st[4] = {1, 1, 0, 0};
    GLuint sampler = gpu_.crisp;
    if (const TextureParameter* slot = r.shader == 0 ? mainTextureOf(list, r) : nullptr) {
        stOf(*slot, st);
        if (slot->picture != kNoPicture) tex = &layer(list, *slot, meshPlacement(r.mesh, mvp, st, width_, height_));
        if (r.mesh == MeshKind::Quad && isIdentitySlot(*slot)) {
            gpu_.drawPicture(*tex, mvp, r.color, width_, height_);
            return;
        }
        // A picture shown once stops at its edges; a tiled or scrolled one wraps around.
        sampler = isIdentitySlot(*slot) ? gpu_.clampedFor(*tex, mvp, width_, height_) : gpu_.repeat;
    }
    gpu_.drawTextured(mesh, mvp, tex->id, r.color, sampler, st);
}

const Texture& WorldPass::layerOf(const RenderList& list, const DrawItem& item, const std::string& property,
                                  const Mat4& mvp, float st[4], std::optional<Placement>& at) {
    const TextureParameter* slot = parameterOf(list, item, property);
    st[0] = 1, st[1] = 1, st[2] = 0, st[3] = 0;
    if (slot) stOf(*slot, st);
    at = meshPlacement(item.mesh, mvp, st, width_, height_);
    return slot && slot->picture != kNoPicture ? layer(list, *slot, at) : gpu_.textures.clear();
}

int WorldPass::lightReach(const Texture& layer, const std::optional<Placement>& at) const {
    if (!at) return 0;
    float most = texelScale(*at, float(layer.texelsW), float(layer.texelsH)).most;
    if (most <= 1.0001f) return 1;
    if (!(most < 64)) return 0;
    // Minified, the filter reads two levels, the smaller down to level l, whose texels are
    // blocks of 2^l of the largest; a driver's rounder estimate of the scale may take one more.
    int level = int(std::floor(std::log2(most * 1.5f))) + 1;
    if (layer.texelsW % (1 << level) != 0 || layer.texelsH % (1 << level) != 0) return 0;
    // A block's bilinear reach: its own 2^l texels and half a block past them each way.
    return 3 << (level - 1);
}

bool WorldPass::lightsApart(const RenderList& list, Effect& effect, const DrawItem& item, const Mat4& mvp) {
    if (gpu_.plainPaths || (item.mesh != MeshKind::Quad && item.mesh != MeshKind::Plane) || !effect.apart())
        return false;
    return std::all_of(effect.lightLayers().begin(), effect.lightLayers().end(), [&](const std::string& property) {
        float st[4];
        std::optional<Placement> at;
        const Texture& light = layerOf(list, item, property, mvp, st, at);
        return st[0] > 0 && st[1] > 0 && lightReach(light, at) > 0;
    });
}

void WorldPass::drawEffect(const RenderList& list, Effect& effect, const DrawItem& r, const CameraView& camera,
                           const Mesh& mesh) {
    float time = list.effectsTime;
    if (effect.bake() && !gpu_.plainPaths) effect.cube().bind(*effect.bake(), time);
    Mat4 modelView = camera.view * r.model;
    Mat4 mvp = camera.projection * camera.view * r.model;
    const bool apart = lightsApart(list, effect, r, mvp);
    const EffectProgram& p = apart ? *effect.apart() : effect.program(gpu_.plainPaths);
    p.program.use();
    if (p.mvp >= 0) glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
    if (p.modelView >= 0) glUniformMatrix4fv(p.modelView, 1, GL_FALSE, modelView.m);
    if (p.projection >= 0) glUniformMatrix4fv(p.projection, 1, GL_FALSE, camera.projection.m);
    if (p.tint >= 0) setPremultiplied(p.tint, r.color);
    if (p.color >= 0) {
        Color c = drawable(r.color);
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
    }
    if (p.time >= 0) glUniform1f(p.time, time);
    if (p.orthographic >= 0) glUniform1i(p.orthographic, camera.orthographic ? 1 : 0);
    // Both forms of an effect sample the same textures.
    for (std::size_t i = 0; i < p.layers.size(); ++i) {
        // First the unit: a picture loading now binds itself to the active one.
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        float st[4];
        std::optional<Placement> at;
        const Texture& tex = layerOf(list, r, p.layers[i].property, mvp, st, at);
        if (p.layers[i].st >= 0) glUniform4fv(p.layers[i].st, 1, st);
        glBindTexture(GL_TEXTURE_2D, tex.id);
        glBindSampler(GLuint(i), layerSampler(at, tex));
    }
    mesh.draw();
    if (!apart) return;
    for (const std::string& property : effect.lightLayers()) {
        float st[4];
        std::optional<Placement> at;
        const Texture& light = layerOf(list, r, property, mvp, st, at);
        lights_.draw({light, *at, st, layerSampler(at, light), lightReach(light, at)}, r.color);
    }
}

void WorldPass::drawSprite(const RenderList& list, const DrawItem& r, const Mat4& viewProjection) {
    if (r.picture == kNoPicture) return;
    const std::string& path = list.pictures[std::size_t(r.picture)];
    Mat4 mvp = spriteMatrix(r, viewProjection);
    Placement at = quadPlacement(mvp, width_, height_);
    if (invisible(r.color) && !warming_) {
        gpu_.textures.prefetch(path, &at);
        return;
    }
    glDisable(GL_CULL_FACE);
    gpu_.drawPicture(gpu_.textures.picture(path, &at), mvp, r.color, width_, height_);
}

void WorldPass::drawParticles(const RenderList& list, const DrawItem& p, const CameraView& camera,
                              const Mat4& viewProjection) {
    // Billboards face the camera: their corners run along its own right and up.
    Quaternion q = camera.rotation;
    Vector3 right = q.rotate({1, 0, 0}), up = q.rotate({0, 1, 0});
    auto& v = gpu_.stream.vertices();
    v.clear();
    for (std::size_t i = 0; i < p.billboardCount; ++i) {
        const Billboard& b = list.billboards[p.firstBillboard + i];
        Vector3 c = b.centre;
        float half = b.half;
        Color pc = premultiplied(b.color);
        auto corner = [&](float sx, float sy) {
            Vector3 at = c + right * (sx * half) + up * (sy * half);
            v.push_back({{at.x, at.y, at.z}, {(sx + 1) / 2, (sy + 1) / 2}, {pc.r, pc.g, pc.b, pc.a}});
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    const TexturedProgram& prog = gpu_.shaders.textured;
    prog.program.use();
    glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, viewProjection.m);
    glUniform4fv(prog.st, 1, Gpu::kIdentityST);
    glUniform4f(prog.tint, 1, 1, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    GLuint tex = p.picture != kNoPicture ? gpu_.textures.picture(list.pictures[std::size_t(p.picture)]).id
                                         : gpu_.textures.white().id;
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, gpu_.clamped);
    glDisable(GL_CULL_FACE);
    gpu_.stream.draw();
}

}  // namespace platform::gl
