// Shader sources and compilation; every fragment shader writes premultiplied colour.
#include "sdl/gl_shaders.h"

#include <stdexcept>
#include <string>

namespace platform::sdl {

namespace {

// Turns GLSL source strings into linked programs ready to draw with. Program compiles a vertex and
// a fragment source through compile, links them and throws with the driver's log if a step fails;
// the structs around it then look up their uniform locations once and point their samplers at
// fixed texture units. Shaders builds these together from one version header, leaving the
// per-pixel glass until plainGlass is called. All this needs a current GL context. Vertex inputs
// are matched by fixed locations: 0 position, 1 texture coordinates, 2 normal, 3 colour.
GLuint compile(GLenum kind, const char* header, const char* body, const char* name) {
    GLuint s = glCreateShader(kind);
    // GLSL wants #version ahead of other code, so the header goes first; the bodies carry no
    // version line and can serve both desktop GL and ES.
    const char* parts[] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the text is terminated even if the driver writes no log; a longer log is
        // cut to 1023 characters.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader ") + name + ": " + log);
    }
    return s;
}

// uST scales, then shifts: with tiling (2, 2) and offset (0.25, 0), the coordinate (0.5, 0.5)
// becomes (1.25, 1).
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

// Premultiplied factors give a premultiplied product: texel (0.5, 0, 0, 0.5) under a white vertex
// colour and tint (0.5, 0.5, 0.5, 0.5) gives (0.25, 0, 0, 0.25). Fading a picture therefore means
// scaling all four channels of uTint, not alpha alone.
const char* kTexturedFragment = R"(
uniform sampler2D uTex;
uniform vec4 uTint;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor * uTint; }
)";

// Expects a sphere mesh of radius 0.5 about its origin: doubling the position gives the unit
// sphere on which the nebula is sampled, and the fragment shader takes half the length of the
// matrix's first column as the radius. That column and the plain mat3 on the normals hold only
// when the scale is the same along all axes.
const char* kGlassVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
out vec3 vViewPos;
out vec3 vViewNormal;
out vec3 vObject;
void main() {
    // A little larger than the sphere: the mesh's polygon outline lies inside the sphere's round
    // one, and every pixel the round outline touches must be drawn to be given its coverage.
    vec4 p = uModelView * vec4(aPosition * 1.02, 1.0);
    vViewPos = p.xyz;
    vViewNormal = mat3(uModelView) * aNormal;
    vObject = aPosition * 2.0;
    gl_Position = uProjection * p;
}
)";

// The nebula turns slowly about the ball's vertical axis: a point of the ball at this time shows
// the nebula's point turned().
const char* kGlassTurn = R"(
vec3 turned(vec3 o, float time) {
    float turn = time * 0.3;
    float c = cos(turn), s = sin(turn);
    return vec3(c * o.x - s * o.z, o.y, s * o.x + c * o.z);
}
)";

// Value noise layered into a slow swirl, as the glass's nebula at a point of the unit sphere (the
// ball's surface in object space): its warp and its wisps. Apart from the turn it drifts far more
// slowly, which lets a baked cube of it serve for a few frames, turned as it is read.
const char* kGlassNoise = R"(
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
float fbm(vec3 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) {
        s += a * noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        a *= 0.5;
    }
    return s;
}
// The nebula at a point q of its own, unturned, sphere.
vec2 nebulaAt(vec3 q, float time) {
    float warp = fbm(q * 1.8 + vec3(0.0, time * 0.05, 0.0));
    float wisps = smoothstep(0.38, 0.82, fbm(q * 3.2 + 2.2 * warp - vec3(time * 0.03)));
    return vec2(warp, wisps);
}
vec2 glassNoise(vec3 o, float time) { return nebulaAt(turned(o, time), time); }
)";

// The ball is shaded on its front surface, with the glow strongest where the view passes through
// the most glass. The nebula is read from the baked cube of GlassNoise, or, in the plain form,
// computed for every pixel.
const char* kGlassFragment = R"(
uniform vec4 uTint;
uniform float uTime;
uniform bool uOrthographic;
uniform mat4 uModelView;
in vec3 vViewPos;
in vec3 vViewNormal;
in vec3 vObject;
out vec4 fragColor;
#ifdef NOISE_CUBE
uniform samplerCube uNoise;
vec2 nebulaNoise(vec3 o) { return texture(uNoise, turned(o, uTime)).rg; }
#else
vec2 nebulaNoise(vec3 o) { return glassNoise(o, uTime); }
#endif

void main() {
    vec3 n = normalize(vViewNormal);
    vec3 v = uOrthographic ? vec3(0.0, 0.0, -1.0) : normalize(-vViewPos);
    float ndv = max(dot(n, v), 0.0);
    // The body thickens gently toward the edge; the rim light hugs it.
    // Whole powers as products, and one logarithm for both highlights: the software renderer
    // computes every pow() as an exponential of a logarithm.
    float fresnel = (1.0 - ndv) * (1.0 - ndv);
    float rimLight = fresnel * fresnel;

    vec2 n2 = nebulaNoise(vObject);
    float warp = n2.x, wisps = n2.y;

    vec3 tint = uTint.rgb;
    // The colour squared is the same hue, deeper: the glass's body and its wisps.
    vec3 rich = tint * tint;
    vec3 deep = rich * 0.12;
    vec3 nebula = mix(rich, tint, 0.6) * wisps * ndv * 0.75;
    vec3 heart = mix(tint, vec3(1.0), 0.4) * (ndv * ndv) * (ndv * ndv) * (ndv * ndv) * (0.3 + 0.25 * warp);

    vec3 l = normalize(vec3(-0.45, 0.6, -0.65));
    float nh = max(dot(n, normalize(l + v)), 0.0);
    float lnh = log2(nh);
    float highlight = exp2(lnh * 600.0) * 1.1 + exp2(lnh * 60.0) * 0.2;
    // A faint second reflection low on the other side, as from a lit room.
    float bounce = smoothstep(0.55, 1.0, 1.0 - ndv) * smoothstep(0.0, 0.8, dot(n, normalize(vec3(0.6, -0.7, -0.2))));
    vec3 rim = mix(tint, vec3(0.82, 0.88, 1.0), 0.5) * (rimLight * 1.2 + bounce * 0.3);

    // Thin in the middle, where the background shows through, dense at the edge.
    float body = mix(0.58, 0.97, fresnel);
    // The round outline's coverage of the pixel, without multisampling: how far inside the
    // sphere's radius the pixel's ray passes its centre, in pixels.
    vec3 centre = uModelView[3].xyz;
    float radius = 0.5 * length(uModelView[0].xyz);
    vec3 ray = normalize(vViewPos);
    float miss = uOrthographic ? length(centre.xy - vViewPos.xy)
                               : length(centre - dot(centre, ray) * ray);
    float edge = clamp((radius - miss) / max(fwidth(miss), 1e-6) + 0.5, 0.0, 1.0);
    // Clamped before the coverage scales it, as the framebuffer would clamp it after: a bright
    // sphere's partly covered edge pixels stay partly covered.
    vec3 rgb = min(deep * body + nebula + heart + rim + vec3(highlight), vec3(1.0));
    float k = edge * uTint.a;
    fragColor = vec4(rgb * k, body * k);
}
)";

// One face of the nebula's cube: each texel the unturned nebula at its direction.
const char* kNoiseBakeVertex = R"(
void main() {
    // One triangle over the whole face.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// gl_FragCoord lies at pixel centres, so with uSize 64 the first column has st.x = 0.5 / 64 * 2 -
// 1 = -0.984, just inside the face. uSize must equal the face's edge in pixels, or neighbouring
// faces would not meet. Warp goes to red and wisps to green, the two channels the glass reads; the
// turn is left out, since the glass applies it when reading.
const char* kNoiseBakeFragment = R"(
uniform int uFace;
uniform float uTime;
uniform float uSize;
out vec4 fragColor;
void main() {
    vec2 st = gl_FragCoord.xy / uSize * 2.0 - 1.0;
    float sc = st.x, tc = st.y;
    // The inverse of GL's choice of face and coordinates for a direction.
    vec3 d = uFace == 0 ? vec3(1.0, -tc, -sc) : uFace == 1 ? vec3(-1.0, -tc, sc)
           : uFace == 2 ? vec3(sc, 1.0, tc) : uFace == 3 ? vec3(sc, -1.0, -tc)
           : uFace == 4 ? vec3(sc, -tc, 1.0) : vec3(-sc, -tc, -1.0);
    fragColor = vec4(nebulaAt(normalize(d), uTime), 0.0, 1.0);
}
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

// Premultiplied stars add their light over the background without covering it.
const char* kStarfieldFragment = R"(
uniform sampler2D uBackground;
uniform sampler2D uSmallStars;
uniform sampler2D uMediumStars;
uniform sampler2D uBigStars;
uniform vec4 uST[4];
uniform vec4 uTint;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 bg = texture(uBackground, vUv * uST[0].xy + uST[0].zw);
    vec3 stars = texture(uSmallStars, vUv * uST[1].xy + uST[1].zw).rgb
               + texture(uMediumStars, vUv * uST[2].xy + uST[2].zw).rgb
               + texture(uBigStars, vUv * uST[3].xy + uST[3].zw).rgb;
    fragColor = vec4(bg.rgb + stars, bg.a) * uTint;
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

Program::Program(const char* header, const char* vertex, const char* fragment, const char* name) {
    GLuint vs = compile(GL_VERTEX_SHADER, header, vertex, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, header, fragment, name);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program, so no
    // shader ids have to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A constructor that throws never gets its destructor run, so the program must be deleted
        // here by hand.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader ") + name + ": " + log);
    }
}

Program::~Program() { glDeleteProgram(id_); }

// Members are initialized in order of declaration: program comes first in the struct, so it is
// linked before the locations are asked of it.
TexturedProgram::TexturedProgram(const char* header)
    : program(header, kTexturedVertex, kTexturedFragment, "textured"),
      mvp(program.uniform("uMvp")),
      st(program.uniform("uST")),
      tint(program.uniform("uTint")) {
    // glUniform1i writes to the program in use, hence use() first; the value stays with the
    // program, so the sampler's unit is set just this once.
    program.use();
    glUniform1i(program.uniform("uTex"), 0);
}

// With noiseCube the fragment source is the turn plus the body, and NOISE_CUBE selects the cube
// read. Without it the noise functions go in between: the body calls glassNoise, which calls
// turned, and GLSL needs a function declared before its use. The header must end in a line break,
// or the define would join the version line. The temporary strings live until Program's
// constructor returns.
GlassProgram::GlassProgram(const char* header, bool noiseCube)
    : program((std::string(header) + (noiseCube ? "#define NOISE_CUBE\n" : "")).c_str(), kGlassVertex,
              (std::string(kGlassTurn) + (noiseCube ? "" : kGlassNoise) + kGlassFragment).c_str(),
              noiseCube ? "glass" : "glass (plain)"),
      modelView(program.uniform("uModelView")),
      projection(program.uniform("uProjection")),
      tint(program.uniform("uTint")),
      time(program.uniform("uTime")),
      orthographic(program.uniform("uOrthographic")) {
    program.use();
    // The plain form has no uNoise: its location is then -1, which glUniform1i ignores, so one
    // line serves both forms.
    glUniform1i(program.uniform("uNoise"), kNoiseUnit);
}

// There is no sampler to set up in advance. The caller sets uFace from 0 to 5 in GL's face order:
// +X, -X, +Y, -Y, +Z, -Z.
NoiseBakeProgram::NoiseBakeProgram(const char* header)
    : program(header, kNoiseBakeVertex, (std::string(kGlassTurn) + kGlassNoise + kNoiseBakeFragment).c_str(),
              "glass noise"),
      face(program.uniform("uFace")),
      time(program.uniform("uTime")),
      size(program.uniform("uSize")) {}

const GlassProgram& Shaders::plainGlass() {
    // Building leaves the new program in use, so a caller in the middle of drawing must call use()
    // on the one it wants afterwards. If it throws, plainGlass_ stays empty and the next call
    // tries again.
    if (!plainGlass_) plainGlass_ = std::make_unique<GlassProgram>(header_.c_str(), false);
    return *plainGlass_;
}

StarfieldProgram::StarfieldProgram(const char* header)
    : program(header, kMeshUvVertex, kStarfieldFragment, "starfield"),
      mvp(program.uniform("uMvp")),
      tint(program.uniform("uTint")),
      st{program.uniform("uST[0]"), program.uniform("uST[1]"), program.uniform("uST[2]"),
         program.uniform("uST[3]")} {
    program.use();
    const char* samplers[] = {"uBackground", "uSmallStars", "uMediumStars", "uBigStars"};
    // Layer i reads unit i and is placed by uST[i], so the four textures must be bound in this
    // order; kNoiseUnit comes after them, so the nebula's cube can stay bound.
    for (int i = 0; i < 4; ++i) glUniform1i(program.uniform(samplers[i]), i);
}

// uLevel has to be a whole number: textureSize takes int(uLevel), while textureLod could blend two
// levels at a fraction. The texture needs linear filtering, as each read weighs texels by its
// position: on a texel centre f is 0 and the weights are 1/6, 4/6, 1/6 and 0, so g0 is 5/6 and the
// first read sits 0.8 of the way from texel i - 1 to texel i.
BackdropProgram::BackdropProgram(const char* header)
    : program(header, kMeshUvVertex, kBackdropFragment, "backdrop"),
      mvp(program.uniform("uMvp")),
      tint(program.uniform("uTint")),
      level(program.uniform("uLevel")) {
    program.use();
    glUniform1i(program.uniform("uTex"), 0);
}

}  // namespace platform::sdl
