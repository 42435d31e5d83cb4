// The meshes scenes name (quad, plane, sphere) and a streamed buffer for particle billboards.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/render.h"

namespace platform::gl {

// Attribute locations shared by every shader.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kNormal = 2, kColor = 3 };

class Mesh {
public:
    struct Vertex {
        float position[3];
        float uv[2];  // v grows upward, as pictures are uploaded bottom row first
        float normal[3];
    };
    Mesh(const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    void draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

class Meshes {
public:
    Meshes();
    // Quad: 1 x 1 in x-y facing -z; plane: 10 x 10 in x-z facing +y; sphere: diameter 1.
    const Mesh& get(MeshKind kind) const;

private:
    Mesh quad_, plane_, sphere_;
};

// Triangles of textured, coloured vertices rebuilt every draw (particles).
class StreamBuffer {
public:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];  // premultiplied
    };
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    // Kept between frames so that steady drawing does not allocate.
    std::vector<Vertex>& vertices() { return vertices_; }
    void draw();

private:
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace platform::gl
