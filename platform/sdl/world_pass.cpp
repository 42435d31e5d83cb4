// Drawing meshes, sprites and particles through one camera.
#include "sdl/world_pass.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool isIdentitySlot(const TextureSlot& s) {
    return s.tiling == Vector2{1, 1} && s.offset == Vector2{};
}

}  // namespace

// Hands Gpu::magnified the mesh's two edges and the texels laid along each, tiling counted: a 256
// texel layer tiled twice counts as 512.
GLuint WorldPass::layerSampler(MeshKind mesh, const Mat4& mvp, const Texture& layer,
                               const float st[4]) const {
    if (gpu_.plainPaths || mesh == MeshKind::Sphere) return gpu_.repeat;
    // The mesh's texture coordinates run 0..1 along its x and y (quad) or x and z (plane).
    float extent = mesh == MeshKind::Plane ? 10.0f : 1.0f;
    Vector3 alongU{extent, 0, 0};
    Vector3 alongV = mesh == MeshKind::Plane ? Vector3{0, 0, extent} : Vector3{0, extent, 0};
    bool crisp = Gpu::magnified(mvp, alongU, alongV, float(layer.texelsW) * st[0],
                                float(layer.texelsH) * st[1], width_, height_);
    return crisp ? gpu_.repeatCrisp : gpu_.repeat;
}

// Read from the right: the unit quad is stretched to the sprite's bounds times its scale, turned,
// moved into the world, then projected. coverIndex and drawSprite share it, so the cover test sees
// the rectangle that is drawn.
Mat4 WorldPass::spriteMatrix(const SpriteRenderer& r, const Mat4& viewProjection) {
    const Transform& t = r.transform();
    Vector3 s = t.lossyScale();
    Vector2 b = r.sprite->boundsSize();
    return viewProjection * translation(t.position()) * rotation(t.rotation()) *
           scaling({s.x * b.x, s.y * b.y, s.z});
}

Color WorldPass::spriteTint(const SpriteRenderer& r) {
    return r.material ? times(r.color, r.material->color) : r.color;
}

// Walks from the topmost item down, so the first hit hides the most. 0 stands both for no cover
// and for a cover that is item 0; either way draw() starts at the first item and clears.
std::size_t WorldPass::coverIndex(const Mat4& viewProjection) const {
    if (gpu_.plainPaths) return 0;
    for (std::size_t i = items_.size(); i-- > 0;) {
        auto* r = dynamic_cast<const SpriteRenderer*>(items_[i].component);
        if (!r || !r->sprite || drawable(spriteTint(*r)).a < 1) continue;
        const Texture* t = gpu_.textures.uploaded(r->sprite->path());
        if (!t || !t->opaque) continue;
        // Without perspective or a turn, the unit quad lands on an upright rectangle.
        const Mat4 matrix = spriteMatrix(*r, viewProjection);
        // Column-major: m[3] and m[7] are perspective across the quad, m[1] and m[4] a turn or
        // shear, m[12] and m[13] the centre, m[15] its w. The quad lies at z 0, so the third
        // column does not matter.
        const float* m = matrix.m;
        if (m[3] != 0 || m[7] != 0 || m[15] <= 0 || m[1] != 0 || m[4] != 0) continue;
        float halfW = std::fabs(m[0]) / 2, halfH = std::fabs(m[5]) / 2, w = m[15];
        // Clip space shows -1 to 1. With m[0] 2.2, w 1 and the centre at 0, the edges are -1.1 and
        // 1.1 and cover it; a centre at 0.2 puts the left edge at -0.9, which does not.
        if ((m[12] - halfW) / w <= -1 && (m[12] + halfW) / w >= 1 && (m[13] - halfH) / w <= -1 &&
            (m[13] + halfH) / w >= 1)
            return i;
    }
    return 0;
}

void WorldPass::clear(const Camera& camera) {
    switch (camera.clear) {
        case ClearMode::Color: {
            const Color& c = camera.background;
            // The window shows the background as if composed over black.
            glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearMode::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
}

// Runs draw() with warming_ set, which lets one item through, draws faded ones too and skips the
// cover test. The turn moves on even when its item was not ready, so one missing picture does not
// hold up the rest. Both switches must be off again before the next real draw().
void WorldPass::warm(const Scene& scene, const Camera& camera, int width, int height, float time) {
    warming_ = true;
    gpu_.textures.peek(true);
    draw(scene, camera, width, height, time);
    ++warmTurn_;
    gpu_.textures.peek(false);
    warming_ = false;
}

// Gathers, sorts, then draws. The size is stored first because the sampler choices further down
// read it.
void WorldPass::draw(const Scene& scene, const Camera& camera, int width, int height, float time) {
    width_ = width, height_ = height;
    Mat4 view = viewMatrix(camera);
    Mat4 projection = projectionMatrix(camera, width, height);
    Mat4 viewProjection = projection * view;

    items_.clear();
    for (GameObject* o : scene.objects()) {
        if (!camera.seesLayer(o->layer) || !o->activeInHierarchy()) continue;
        // Depth in view space, growing away from the camera; the sort puts the greater first, so
        // nearer things paint over farther ones of the same order.
        float distance = view.transformPoint(o->transform().position()).z;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<const Renderer*>(c.get()))
                items_.push_back({r->sortingOrder, distance, r, items_.size()});
            else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get());
                     p && !p->particles().empty())
                items_.push_back({p->sortingOrder, distance, p, items_.size()});
        }
    }
    // Ties go by scene order: as stable as std::stable_sort, without the buffer it allocates.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Order 0 at distances 5 and 9 and order 1 at 20 come out as 9, 5, 20. The index is
        // unique, so two items never compare equal.
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    // What an opaque sprite hides entirely is not drawn, nor is the clear under it.
    std::size_t from = warming_ ? 0 : coverIndex(viewProjection);
    if (from == 0) clear(camera);
    for (std::size_t i = from; i < items_.size(); ++i) {
        // Warming takes one draw at a time, in turn: each new kind costs its compilation.
        if (warming_ && (i != warmTurn_ % items_.size() || !uploaded(items_[i]))) continue;
        drawItem(items_[i], camera, view, projection, time);
    }
    glDisable(GL_CULL_FACE);
}

// An item with no sprite, texture or material has nothing to wait for and counts as ready; one
// missing picture of a material makes the whole item wait.
bool WorldPass::uploaded(const Item& item) const {
    auto has = [&](const Sprite* a) { return !a || gpu_.textures.uploaded(a->path()); };
    if (auto* s = dynamic_cast<const SpriteRenderer*>(item.component)) return has(s->sprite);
    if (auto* p = dynamic_cast<const ParticleSystem*>(item.component)) return has(p->texture);
    if (auto* m = dynamic_cast<const MeshRenderer*>(item.component); m && m->material)
        for (const auto& [name, slot] : m->material->textures)
            if (!has(slot.texture)) return false;
    return true;
}

void WorldPass::drawItem(const Item& item, const Camera& camera, const Mat4& view, const Mat4& projection,
                         float time) {
    if (auto* m = dynamic_cast<const MeshRenderer*>(item.component))
        drawMesh(*m, camera, view, projection, time);
    else if (auto* s = dynamic_cast<const SpriteRenderer*>(item.component))
        drawSprite(*s, projection * view);
    else if (auto* p = dynamic_cast<const ParticleSystem*>(item.component))
        drawParticles(*p, camera, projection * view);
}

// Takes one of three ways: the effect for the material's shader, a picture for an untiled quad, or
// the textured mesh for the rest. Culling is set before they part, so each starts with it right.
void WorldPass::drawMesh(const MeshRenderer& r, const Camera& camera, const Mat4& view,
                         const Mat4& projection, float time) {
    static const Material kPlain;
    const Material& m = r.material ? *r.material : kPlain;
    if (invisible(m.color) && !warming_) {
        // Faded out for now: its pictures get ready for when it shows.
        for (auto& [name, slot] : m.textures)
            if (slot.texture) gpu_.textures.prefetch(slot.texture->path());
        return;
    }
    const Mesh& mesh = gpu_.meshes.get(r.mesh);
    Mat4 model = modelMatrix(r.transform());
    // Only the closed sphere hides its back faces; quads and planes show from either side.
    if (r.mesh == MeshKind::Sphere) {
        Vector3 s = r.transform().lossyScale();
        glEnable(GL_CULL_FACE);
        // An odd number of negative scales mirrors the sphere and reverses its winding: (-1, 1, 1)
        // multiplies to -1 and takes GL_CW, (-1, -1, 1) to 1 and keeps GL_CCW. Without this a
        // mirrored sphere would show its inside.
        glFrontFace(s.x * s.y * s.z < 0 ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }

    if (Effect* effect = gpu_.effects.get(m.shader)) {
        drawEffect(*effect, r, m, camera, view, model, projection, mesh, time);
        return;
    }
    auto it = m.textures.find("_MainTex");
    const Texture* tex = &gpu_.textures.white();
    float st[4] = {1, 1, 0, 0};
    Mat4 mvp = projection * view * model;
    GLuint sampler = gpu_.crisp;
    if (it != m.textures.end()) {
        if (it->second.texture) tex = &gpu_.textures.picture(it->second.texture->path());
        if (r.mesh == MeshKind::Quad && isIdentitySlot(it->second)) {
            gpu_.drawPicture(*tex, mvp, m.color, width_, height_);
            return;
        }
        st[0] = it->second.tiling.x, st[1] = it->second.tiling.y;
        st[2] = it->second.offset.x, st[3] = it->second.offset.y;
        // A picture shown once stops at its edges; a tiled or scrolled one wraps around.
        sampler = isIdentitySlot(it->second) ? gpu_.clampedFor(*tex, mvp, width_, height_)
                                             : gpu_.repeat;
    }
    gpu_.drawTextured(mesh, mvp, tex->id, m.color, sampler, st);
}

void WorldPass::drawEffect(Effect& effect, const MeshRenderer& r, const Material& m, const Camera& camera,
                           const Mat4& view, const Mat4& model, const Mat4& projection, const Mesh& mesh,
                           float time) {
    if (effect.bake() && !gpu_.plainPaths) effect.cube().bind(*effect.bake(), time);
    const EffectProgram& p = effect.program(gpu_.plainPaths);
    p.program.use();
    Mat4 modelView = view * model;
    Mat4 mvp = projection * view * model;
    // A location below 0 means the linked program has no such uniform, so each is tested first.
    // The matrices are column-major already, hence GL_FALSE.
    if (p.mvp >= 0) glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
    if (p.modelView >= 0) glUniformMatrix4fv(p.modelView, 1, GL_FALSE, modelView.m);
    if (p.projection >= 0) glUniformMatrix4fv(p.projection, 1, GL_FALSE, projection.m);
    if (p.tint >= 0) setPremultiplied(p.tint, m.color);
    if (p.color >= 0) {
        Color c = drawable(m.color);
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
    }
    if (p.time >= 0) glUniform1f(p.time, time);
    if (p.orthographic >= 0) glUniform1i(p.orthographic, camera.orthographic ? 1 : 0);
    // Both forms of an effect sample the same textures.
    const std::vector<const TextureSlot*>& slots = effect.slotsOf(m);
    // Layer i, slot i and texture unit i go together; the shorter list ends the loop.
    for (std::size_t i = 0; i < p.layers.size() && i < slots.size(); ++i) {
        // First the unit: a picture loading now binds itself to the active one.
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        const TextureSlot* slot = slots[i];
        // A missing slot or picture samples clear(), not whatever an earlier draw left on the
        // unit.
        const Texture* tex = &gpu_.textures.clear();
        float st[4] = {1, 1, 0, 0};
        if (slot) {
            if (slot->texture) tex = &gpu_.textures.picture(slot->texture->path());
            st[0] = slot->tiling.x, st[1] = slot->tiling.y;
            st[2] = slot->offset.x, st[3] = slot->offset.y;
        }
        if (p.layers[i].st >= 0) glUniform4fv(p.layers[i].st, 1, st);
        glBindTexture(GL_TEXTURE_2D, tex->id);
        glBindSampler(GLuint(i), layerSampler(r.mesh, mvp, *tex, st));
    }
    mesh.draw();
}

void WorldPass::drawSprite(const SpriteRenderer& r, const Mat4& viewProjection) {
    if (!r.sprite) return;
    Color tint = spriteTint(r);
    if (invisible(tint) && !warming_) {
        gpu_.textures.prefetch(r.sprite->path());
        return;
    }
    // A sphere drawn before may have left culling on, and a sprite flipped by a negative scale
    // would vanish with it.
    glDisable(GL_CULL_FACE);
    Mat4 mvp = spriteMatrix(r, viewProjection);
    gpu_.drawPicture(gpu_.textures.picture(r.sprite->path()), mvp, tint, width_, height_);
}

// Builds the particles' corners in world space on the CPU and draws them in one call, so the
// matrix is viewProjection with no model part.
void WorldPass::drawParticles(const ParticleSystem& p, const Camera& camera,
                              const Mat4& viewProjection) {
    // Billboards face the camera: their corners run along its own right and up.
    Quaternion q = camera.transform().rotation();
    Vector3 right = q.rotate({1, 0, 0}), up = q.rotate({0, 1, 0});
    // Only the x scale sizes a billboard: size 2 under scale 3 gives a half side of 3. The
    // absolute value keeps a mirrored system from turning its pictures over.
    float scale = std::fabs(p.transform().lossyScale().x);
    auto& v = gpu_.stream.vertices();
    v.clear();
    for (const Particle& particle : p.particles()) {
        Vector3 c = p.transform().transformPoint(particle.position);
        float half = 0.5f * particle.size * scale;
        // The colour runs by age: 0.5 of a lifetime of 2 is a quarter of the way. A lifetime of 0
        // takes the end colour, which avoids dividing by it.
        Color col = lerp(p.startColor, p.endColor,
                         particle.lifetime > 0 ? particle.age / particle.lifetime : 1);
        Color pc = premultiplied(col);
        auto corner = [&](float sx, float sy) {
            Vector3 at = c + right * (sx * half) + up * (sy * half);
            v.push_back(
                {{at.x, at.y, at.z}, {(sx + 1) / 2, (sy + 1) / 2}, {pc.r, pc.g, pc.b, pc.a}});
        };
        // Two triangles sharing a diagonal, six vertices a particle.
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    const TexturedProgram& prog = gpu_.shaders.textured;
    prog.program.use();
    glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, viewProjection.m);
    glUniform4fv(prog.st, 1, Gpu::kIdentityST);
    // The vertices carry the premultiplied colour already, so the tint stays at 1.
    glUniform4f(prog.tint, 1, 1, 1, 1);
    // The unit is chosen before picture(), which may bind a texture as it loads.
    glActiveTexture(GL_TEXTURE0);
    GLuint tex = p.texture ? gpu_.textures.picture(p.texture->path()).id : gpu_.textures.white().id;
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, gpu_.clamped);
    glDisable(GL_CULL_FACE);
    gpu_.stream.draw();
}

}  // namespace platform::sdl
