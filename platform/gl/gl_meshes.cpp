// Building the fixed meshes once and drawing them; streaming the particle triangles.
#include "gl/gl_meshes.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace platform::gl {

namespace {

// Corners run counter-clockwise from the bottom left as seen from -z, the side the normal faces.
// The cross product of the first two edges is therefore (0, 0, 1), against the normal: the same
// left-handed winding that sphereIndices() enforces.
std::vector<Mesh::Vertex> quadVertices() {
    return {{{-0.5f, -0.5f, 0}, {0, 0}, {0, 0, -1}},
            {{0.5f, -0.5f, 0}, {1, 0}, {0, 0, -1}},
            {{0.5f, 0.5f, 0}, {1, 1}, {0, 0, -1}},
            {{-0.5f, 0.5f, 0}, {0, 1}, {0, 0, -1}}};
}

// Same corner order as the quad, so kQuadIndices serves both. Here too the edges' cross product,
// (0, -100, 0) for the first triangle, points against the normal (0, 1, 0).
std::vector<Mesh::Vertex> planeVertices() {
    // Turned -90 degrees about x, +z becomes up: the picture stands upright facing -z.
    return {{{-5, 0, -5}, {0, 0}, {0, 1, 0}},
            {{5, 0, -5}, {1, 0}, {0, 1, 0}},
            {{5, 0, 5}, {1, 1}, {0, 1, 0}},
            {{-5, 0, 5}, {0, 1}, {0, 1, 0}}};
}

const std::vector<GLuint> kQuadIndices = {0, 1, 2, 0, 2, 3};

constexpr int kRings = 32, kSegments = 64;

// Makes (32 + 1) * (64 + 1) = 2145 vertices, row by row from the top pole. The last column repeats
// the first one's positions with u = 1 instead of 0; sharing them would squeeze the whole picture
// backwards into the last segment. sphereIndices() relies on this row layout.
std::vector<Mesh::Vertex> sphereVertices() {
    std::vector<Mesh::Vertex> v;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= kRings; ++r) {
        float lat = pi * float(r) / kRings;  // 0 at the top
        for (int s = 0; s <= kSegments; ++s) {
            float lon = 2 * pi * float(s) / kSegments;
            float nx = std::sin(lat) * std::cos(lon), ny = std::cos(lat), nz = std::sin(lat) * std::sin(lon);
            // On a sphere about the origin the unit normal is also the direction to the point, so
            // half of it is the position, giving diameter 1. v is 1 at the top ring and 0 at the
            // bottom.
            v.push_back(
                {{nx * 0.5f, ny * 0.5f, nz * 0.5f}, {float(s) / kSegments, 1 - float(r) / kRings}, {nx, ny, nz}});
        }
    }
    return v;
}

// Wound so that, seen from outside, each triangle is counter-clockwise on the screen: the
// camera space is left-handed, so that is a cross product pointing inward.
std::vector<GLuint> sphereIndices(const std::vector<Mesh::Vertex>& v) {
    std::vector<GLuint> idx;
    // Adds one triangle in either corner order and fixes its winding.
    auto add = [&](GLuint a, GLuint b, GLuint c) {
        const float* pa = v[a].position;
        const float* pb = v[b].position;
        const float* pc = v[c].position;
        float ux = pb[0] - pa[0], uy = pb[1] - pa[1], uz = pb[2] - pa[2];
        float wx = pc[0] - pa[0], wy = pc[1] - pa[1], wz = pc[2] - pa[2];
        float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
        // The corners' sum points from the sphere's centre through the triangle, so the sign of
        // its dot product with the cross product tells which way the latter points. Swapping two
        // corners reverses it.
        float outward = cx * (pa[0] + pb[0] + pc[0]) + cy * (pa[1] + pb[1] + pc[1]) + cz * (pa[2] + pb[2] + pc[2]);
        if (outward > 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    };
    const GLuint row = kSegments + 1;
    for (GLuint r = 0; r < kRings; ++r)
        for (GLuint s = 0; s < kSegments; ++s) {
            // The cell's corners: a and b on the upper ring, c and d below them. For r = 2, s = 3
            // they are 133, 134, 198 and 199.
            GLuint a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // At the top pole a and b coincide, and at the bottom pole c and d do, so each of
            // those cells gives one triangle instead of two. That leaves 2 * 32 * 64 - 2 * 64 =
            // 3968 triangles.
            if (r != 0) add(a, c, b);
            if (r != kRings - 1) add(b, c, d);
        }
    return idx;
}

}  // namespace

// Needs a current GL context. The vertex array records the index buffer binding and, through each
// attribute pointer, the vertex buffer, so draw() binds only the vertex array.
Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices) : count_(GLsizei(indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded in
    // this vertex array.
    glBindVertexArray(0);
}

Mesh::~Mesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The caller must have its program in use with the uniforms set. The vertex array stays bound
// afterwards.
void Mesh::draw() const {
    glBindVertexArray(vao_);
    // The colour attribute is not an array here: the shaders read a constant white.
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

// The sphere's vertices are computed twice, once to upload and once to wind the indices; both runs
// give the same order, so the indices fit.
Meshes::Meshes()
    : quad_(quadVertices(), kQuadIndices),
      plane_(planeVertices(), kQuadIndices),
      sphere_(sphereVertices(), sphereIndices(sphereVertices())) {}

const Mesh& Meshes::get(MeshKind kind) const {
    switch (kind) {
        case MeshKind::Plane:
            return plane_;
        case MeshKind::Sphere:
            return sphere_;
        case MeshKind::Quad:
            break;
    }
    // Reached by Quad, and by a value outside the enumeration.
    return quad_;
}

// Sets up the layout only; draw() gives the buffer its storage. The attribute pointers refer to
// the buffer by name, so they stay valid when that storage is replaced. Normals are not enabled,
// since these vertices have none.
StreamBuffer::StreamBuffer() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Draws each three successive vertices as a triangle. The list is not emptied here: whoever fills
// it through vertices() must clear it first, or the last draw's triangles appear again.
void StreamBuffer::draw() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so the uploads below need it made
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphaning the old storage lets the driver keep drawing from it without a stall.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
}

}  // namespace platform::gl
