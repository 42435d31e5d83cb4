// Projecting each picture's quad onto the target to find the pixels it covers there.
#include "onscreen_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "courses.h"
#include "media/png_files.h"
#include "platform/matrix.h"
#include "platform/render_extract.h"

namespace bench {

namespace {

// Works out how much picture memory a frame needs at the sizes it shows, without drawing anything.
// Each course is stepped in a headless world, and each step's render list goes to
// onscreenPictureBytes. There the corners of sprites and meshes are projected through each camera,
// boxed and clipped to the target, while UI rectangles are boxed directly. A picture keeps its
// largest drawn size, capped at its file's own pixels, and the sum is turned into bytes. The
// highest sum of the course is what gets reported.
constexpr int kW = 540, kH = 960;

// Starts inside out, so the first point added sets all four sides, and a box without points has a
// negative width and counts as 0 pixels.
struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Pixels of the box inside a target of this size.
    double pixelsInside(int w, int h) const {
        // Clips to the target before measuring: a box from -20 to 120 across and 0 to 50 down
        // covers 120 x 50 = 6000 pixels of a 540x960 target. A box wholly outside gives a negative
        // side, hence 0.
        float cw = std::min(x1, float(w)) - std::max(x0, 0.f), ch = std::min(y1, float(h)) - std::max(y0, 0.f);
        return cw > 0 && ch > 0 ? double(cw) * double(ch) : 0;
    }
};

// The target box of a model's corners through the camera; corners behind the camera make it the
// whole target (a picture reaching behind the eye covers the view).
Box projected(const platform::Mat4& clipFromModel, const platform::Vector3* corners, int n, int w, int h) {
    Box b;
    for (int i = 0; i < n; ++i) {
        const platform::Vector3& p = corners[i];
        const float* m = clipFromModel.m;
        // The matrix is stored column by column, so a row is read in strides of four. The third
        // row, depth, is not needed for a box.
        float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // One such corner settles the answer for the whole shape, and returning here also keeps
        // the division below away from zero.
        if (cw <= 1e-6f) return {0, 0, float(w), float(h)};
        // Maps -1..1 to pixels with y turned over: at 540x960 the centre lands on (270, 480), and
        // y = 1 on the top row.
        b.add((cx / cw + 1) / 2 * float(w), (1 - cy / cw) / 2 * float(h));
    }
    return b;
}

// Corners in model space: the quad and the cube are one unit across, the plane ten by ten at y =
// 0. The boxes are right only while these match the extents of the meshes drawn.
const platform::Vector3 kQuad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
const platform::Vector3 kPlane[4] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
const platform::Vector3 kCube[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                    {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                    {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};

// A picture file's own pixels, from its header (0 when it is not a PNG that can be read).
double ownPixels(const std::string& path) {
    // Kept for the life of the process, so a path's header is read once. A failed read is
    // remembered as 0 too, and such a picture then adds nothing to the sum.
    static std::map<std::string, double> known;
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    int w = 0, h = 0;
    double pixels = platform::media::pngFileSize(path, w, h) ? double(w) * double(h) : 0;
    return known[path] = pixels;
}

}  // namespace

double onscreenPictureBytes(const platform::RenderList& frame) {
    // A stage side that is not set falls back to the course runs' size.
    const int w = frame.stage.width > 0 ? frame.stage.width : kW, h = frame.stage.height > 0 ? frame.stage.height : kH;
    std::map<int, double> texels;  // by picture, the most drawn
    auto drawn = [&](int picture, double pixels) {
        if (picture == platform::kNoPicture || pixels <= 0) return;
        double& t = texels[picture];
        // The largest use wins, not the sum: a 400x400 file drawn at 100x100 and again at 200x200
        // counts 40000 texels, and drawn at 800x800 it counts its own 160000.
        t = std::max(t, std::min(ownPixels(frame.pictures[std::size_t(picture)]), pixels));
    };
    for (const platform::CameraView& camera : frame.cameras) {
        platform::Mat4 viewProjection = camera.projection * camera.view;
        for (std::size_t i = 0; i < camera.itemCount; ++i) {
            const platform::DrawItem& item = frame.items[camera.firstItem + i];
            // A clear colour rules out sprites and meshes; particles are judged by their billboard
            // count instead.
            if (item.color.a <= 0 && item.kind != platform::DrawItem::Kind::Particles) continue;
            switch (item.kind) {
                case platform::DrawItem::Kind::Sprite: {
                    platform::Mat4 m = viewProjection * platform::translation(item.position) *
                                       platform::rotation(item.rotation) * platform::scaling(item.scale);
                    drawn(item.picture, projected(m, kQuad, 4, w, h).pixelsInside(w, h));
                    break;
                }
                case platform::DrawItem::Kind::Particles:
                    // Small textures on many billboards: counted at their own size.
                    if (item.billboardCount > 0 && item.picture != platform::kNoPicture)
                        drawn(item.picture, ownPixels(frame.pictures[std::size_t(item.picture)]));
                    break;
                case platform::DrawItem::Kind::Mesh: {
                    platform::Mat4 m = viewProjection * item.model;
                    // Any mesh kind other than quad and plane is measured by the cube's corners.
                    Box b = item.mesh == platform::MeshKind::Quad    ? projected(m, kQuad, 4, w, h)
                            : item.mesh == platform::MeshKind::Plane ? projected(m, kPlane, 4, w, h)
                                                                     : projected(m, kCube, 8, w, h);
                    double covered = b.pixelsInside(w, h);
                    for (std::size_t k = 0; k < item.parameterCount; ++k) {
                        const platform::TextureParameter& t = frame.parameters[item.firstParameter + k];
                        // A tiling of 4 by 2 over 80000 covered pixels shows each copy at 10000.
                        // The sign is dropped, and a product below 1 counts as 1, so a texture is
                        // not taken as larger than the area it covers.
                        double repeats = std::max(1.0, double(std::fabs(t.tiling.x)) * std::fabs(t.tiling.y));
                        drawn(t.picture, covered / repeats);
                    }
                    break;
                }
            }
        }
    }
    // These rectangles are used as they stand, in target pixels, with no camera applied.
    for (const auto* elements : {&frame.ui, &frame.overlay})
        for (const platform::UiItem& ui : *elements) {
            if (!ui.image || ui.imageColor.a <= 0) continue;
            Box b;
            b.add(ui.rect.x, ui.rect.y);
            b.add(ui.rect.x + ui.rect.w, ui.rect.y + ui.rect.h);
            drawn(ui.picture, b.pixelsInside(w, h));
        }
    double total = 0;
    // Four bytes per RGBA texel, so 40000 texels come to 160000 bytes. The key here is the
    // picture's index in the frame.
    for (const auto& [path, t] : texels) total += t * 4;
    return total;
}

void onscreenPictures(Table& table, Figures& figures) {
    for (const Course& c : courses()) {
        CourseWorld world(c, kW, kH);
        platform::RenderList list;
        double most = 0;
        int at = 0;
        while (world.frame() < c.frames && !world.engine().finished()) {
            world.engine().step();
            platform::extractRenderList(world.engine(), kW, kH, list);
            double bytes = onscreenPictureBytes(list);
            // Strictly greater, so of equal peaks the earliest frame is named.
            if (bytes > most) most = bytes, at = world.frame();
        }
        std::string scene = c.scene;
        double mb = most / (1024.0 * 1024.0);
        table.add({"pictures on screen at the size drawn, the most over the course, " + scene + " (540x960)",
                   fmt("%.1f MB", mb) + " (frame " + std::to_string(at) + ")", "-", "-", "-"});
        figures.set("onscreen_picture_mb_" + scene, mb);
    }
}

}  // namespace bench
