// Projecting corners to the stage and rounding the box outward.
#include "gl/draw_bounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gl/gpu.h"

namespace platform::gl {

namespace {

// The points' box in clip space turned into stage pixels (y down); false when a point lies at or
// behind the eye, where the projection does not bound what is drawn.
class ProjectedBox {
public:
    ProjectedBox(const Mat4& mvp, int width, int height) : mvp_(mvp), width_(width), height_(height) {}
    void add(const Vector3& p) {
        const float* m = mvp_.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Dividing by a w near zero or below would throw the point far off or mirror it. Written
        // as a negated test, it also catches NaN.
        if (!(w > 1e-6f)) {
            behind_ = true;
            return;
        }
        // Clip space runs from -1 to 1 with y up. On a stage of 200 by 100, x / w = 0.5 gives 150
        // and y / w = 0.5 gives 25 from the top.
        float px = (x / w + 1) / 2 * float(width_), py = (1 - y / w) / 2 * float(height_);
        x0_ = std::min(x0_, px), x1_ = std::max(x1_, px), y0_ = std::min(y0_, py), y1_ = std::max(y1_, py);
    }
    PixelBox box() const {
        // One such point is enough to give up the bound, whatever the others projected to.
        if (behind_) return {0, 0, width_, height_};
        // Still inverted means no point was added, as for a particle item without billboards.
        if (x0_ > x1_) return {};
        return pixelBox({x0_, y0_, x1_ - x0_, y1_ - y0_}, width_, height_);
    }

private:
    // Held by reference, so the matrix must outlive the box; worldBox keeps it in a local for
    // this.
    const Mat4& mvp_;
    int width_, height_;
    bool behind_ = false;
    // Inverted infinities let the first point set all four sides.
    float x0_ = INFINITY, y0_ = INFINITY, x1_ = -INFINITY, y1_ = -INFINITY;
};

// The corners of the box around the mesh, as the mesh builder lays it out.
void addMeshCorners(ProjectedBox& box, MeshKind mesh, float reach) {
    // Half the edge of a unit mesh, widened by reach: 0.5 at reach 1, 0.625 at 1.25. The plane is
    // ten units across, so its corners lie at 5 and 6.25.
    float h = 0.5f * reach;
    switch (mesh) {
        case MeshKind::Quad:
            for (float x : {-h, h})
                for (float y : {-h, h}) box.add({x, y, 0});
            break;
        case MeshKind::Plane:
            for (float x : {-10 * h, 10 * h})
                for (float z : {-10 * h, 10 * h}) box.add({x, 0, z});
            break;
        // The eight corners of the cube around the sphere enclose it, so their projection does
        // too.
        case MeshKind::Sphere:
            for (float x : {-h, h})
                for (float y : {-h, h})
                    for (float z : {-h, h}) box.add({x, y, z});
            break;
    }
}

}  // namespace

Mat4 spriteMatrix(const DrawItem& r, const Mat4& viewProjection) {
    // Applied from right to left: the quad is scaled and turned about its own centre before it is
    // moved into place.
    return viewProjection * translation(r.position) * rotation(r.rotation) * scaling(r.scale);
}

PixelBox pixelBox(const ScreenRect& r, int width, int height) {
    // From x = 10.3 to 20.2 the box runs from 9 to 22. Clamping gives a rectangle wholly off one
    // side equal edges, so no width.
    auto low = [](float v, int most) { return std::clamp(int(std::floor(v)) - 1, 0, most); };
    auto high = [](float v, int most) { return std::clamp(int(std::ceil(v)) + 1, 0, most); };
    // Also refuses NaN sizes; a quad seen exactly edge-on has no width or height and ends here.
    if (!(r.w > 0) || !(r.h > 0)) return {};
    return {low(r.x, width), low(r.y, height), high(r.x + r.w, width), high(r.y + r.h, height)};
}

PixelBox worldBox(const RenderList& list, const CameraView& camera, const DrawItem& item, bool effect, int width,
                  int height) {
    const Mat4 viewProjection = camera.projection * camera.view;
    switch (item.kind) {
        case DrawItem::Kind::Mesh: {
            // An invisible item puts down no pixels, so its box is empty wherever it stands.
            if (invisible(item.color)) return {};
            const Mat4 mvp = viewProjection * item.model;
            ProjectedBox box(mvp, width, height);
            addMeshCorners(box, item.mesh, effect ? kEffectMeshReach : 1);
            return box.box();
        }
        case DrawItem::Kind::Sprite: {
            if (item.picture == kNoPicture || invisible(item.color)) return {};
            const Mat4 mvp = spriteMatrix(item, viewProjection);
            ProjectedBox box(mvp, width, height);
            addMeshCorners(box, MeshKind::Quad, 1);
            return box.box();
        }
        case DrawItem::Kind::Particles: {
            // Billboard centres are already in world space, so no model matrix is applied.
            ProjectedBox box(viewProjection, width, height);
            // Billboards face the camera, so their corners are spread along its right and up axes,
            // half to each side of the centre.
            Vector3 right = camera.rotation.rotate({1, 0, 0}), up = camera.rotation.rotate({0, 1, 0});
            for (std::size_t i = 0; i < item.billboardCount; ++i) {
                const Billboard& b = list.billboards[item.firstBillboard + i];
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) box.add(b.centre + right * (sx * b.half) + up * (sy * b.half));
            }
            return box.box();
        }
    }
    // A kind without a case above counts as touching the whole stage, which may be too much but
    // never too little.
    return {0, 0, width, height};
}

}  // namespace platform::gl
