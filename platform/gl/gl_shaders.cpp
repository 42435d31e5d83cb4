// The renderer's own shader sources and compilation; every fragment shader writes premultiplied
// colour.
#include "gl/gl_shaders.h"

#include <malloc.h>

#include <string>

namespace platform::gl {

namespace {

// The driver's log ends its last line with a newline; the message is one line.
std::string trimmed(const char* log) {
    std::string text(log);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

GLuint compile(GLenum kind, const char* header, const char* body, const char* name) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw ShaderError(kind, std::string("shader ") + name + ": " + trimmed(log));
    }
    return s;
}

const char* kTexturedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform vec4 uST;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv * uST.xy + uST.zw;
    vColor = aColor;
}
)";

const char* kTexturedFragment = R"(
uniform sampler2D uTex;
uniform vec4 uTint;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor * uTint; }
)";

// The mesh's own texture coordinates, untransformed: the fragment shader places each layer.
const char* kMeshUvVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
}
)";

// Magnified bilinearly, a level of a few texels kinks at every texel centre and is flat beyond
// the outer ones: soft bands and an edge across the bars. The cubic B-spline's weights are
// smooth in value and slope; each pair of them is one bilinear read between its two texels.
const char* kBackdropFragment = R"(
uniform sampler2D uTex;
uniform float uLevel;
uniform vec4 uTint;
in vec2 vUv;
out vec4 fragColor;
vec3 at(vec2 uv) { return textureLod(uTex, uv, uLevel).rgb; }
void main() {
    vec2 size = vec2(textureSize(uTex, int(uLevel)));
    vec2 p = vUv * size - 0.5;
    vec2 i = floor(p), f = p - i;
    vec2 f2 = f * f, f3 = f2 * f;
    vec2 w0 = (1.0 - 3.0 * f + 3.0 * f2 - f3) / 6.0;
    vec2 w1 = (4.0 - 6.0 * f2 + 3.0 * f3) / 6.0;
    vec2 w3 = f3 / 6.0;
    vec2 g0 = w0 + w1, g1 = 1.0 - g0;
    vec2 a = (i - 0.5 + w1 / g0) / size, b = (i + 1.5 + w3 / g1) / size;
    vec3 c = g0.y * (g0.x * at(a) + g1.x * at(vec2(b.x, a.y)))
           + g1.y * (g0.x * at(vec2(a.x, b.y)) + g1.x * at(b));
    // Half a step of fixed noise: the dim gradients show no 8-bit contours.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c * uTint.rgb + (n - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

const char* meshUvVertex() { return kMeshUvVertex; }

void releaseShaderCompiler() {
    static std::atomic<unsigned> compiledAtRelease{0};
    unsigned compiled = Program::compiled();
    if (compiledAtRelease.exchange(compiled) == compiled) return;
    glReleaseShaderCompiler();
    // Thousands of small blocks amid the heap: freed, their pages stay with the process.
    malloc_trim(0);
}

std::atomic<unsigned> Program::compiled_{0};

Program::Program(const char* header, const char* vertex, const char* fragment, const char* name) {
    compiled_.fetch_add(1, std::memory_order_relaxed);
    GLuint vs = compile(GL_VERTEX_SHADER, header, vertex, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, header, fragment, name);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw ShaderError(0, std::string("shader ") + name + ": " + trimmed(log));
    }
}

Program::~Program() { glDeleteProgram(id_); }

TexturedProgram::TexturedProgram(const char* header)
    : program(header, kTexturedVertex, kTexturedFragment, "textured"),
      mvp(program.uniform("uMvp")),
      st(program.uniform("uST")),
      tint(program.uniform("uTint")) {
    program.use();
    glUniform1i(program.uniform("uTex"), 0);
}

BackdropProgram::BackdropProgram(const char* header)
    : program(header, kMeshUvVertex, kBackdropFragment, "backdrop"),
      mvp(program.uniform("uMvp")),
      tint(program.uniform("uTint")),
      level(program.uniform("uLevel")) {
    program.use();
    glUniform1i(program.uniform("uTex"), 0);
}

}  // namespace platform::gl
