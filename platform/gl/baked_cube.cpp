// Baking the six faces through a framebuffer, then handing the cube to the effect.
#include "gl/baked_cube.h"

namespace platform::gl {

namespace {

// Draws an effect's fragment source into the six faces of a small cube texture, then leaves that
// texture bound for the effect to sample. BakeProgram puts the direction helper in front of the
// effect's source, and bind redraws all six faces with it when the held bake is out of date. The
// GL objects live as long as the BakedCube, so the context must be current when it is created and
// destroyed.
const char* kBakeVertex = R"(
void main() {
    // One triangle over the whole face.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// At size 160 the first texel's centre, 0.5, gives st = -0.996875, so face 0 yields (1, 0.996875,
// 0.996875).
const char* kBakedDirection = R"(
uniform int uFace;
uniform float uSize;
// The direction of this fragment's texel: the inverse of GL's choice of face and coordinates.
vec3 bakedDirection() {
    vec2 st = gl_FragCoord.xy / uSize * 2.0 - 1.0;
    float sc = st.x, tc = st.y;
    return uFace == 0 ? vec3(1.0, -tc, -sc) : uFace == 1 ? vec3(-1.0, -tc, sc)
         : uFace == 2 ? vec3(sc, 1.0, tc) : uFace == 3 ? vec3(sc, -1.0, -tc)
         : uFace == 4 ? vec3(sc, -tc, 1.0) : vec3(-sc, -tc, -1.0);
}
)";

}  // namespace

BakeProgram::BakeProgram(const char* header, const std::string& fragment, const std::string& name)
    : program((std::string(header) + "#define BAKING\n").c_str(), kBakeVertex, (kBakedDirection + fragment).c_str(),
              (name + " (baking)").c_str()),
      face(program.uniform("uFace")),
      time(program.uniform("uTime")),
      size(program.uniform("uSize")) {}

BakedCube::BakedCube() {
    glGenTextures(1, &cube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RG8, kSize, kSize, 0, GL_RG, GL_UNSIGNED_BYTE,
                     nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    // Filtering across a face's edge reads its neighbour (always so on OpenGL ES).
    if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glGenFramebuffers(1, &framebuffer_);
    glGenVertexArrays(1, &emptyVao_);
}

BakedCube::~BakedCube() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &cube_);
}

void BakedCube::bind(const BakeProgram& bake, float time) {
    // Baked at 1.000, the cube is reused at 1.016 and baked again at 1.033. Only the time is
    // compared, not which program is passed.
    if (!baked_ || time < bakedTime_ || time - bakedTime_ >= kBakeEvery) {
        // The state changed below is read first so that it can be put back. The program and vertex
        // array are not restored, so later draws must bind their own.
        GLint drawFramebuffer = 0, viewport[4] = {};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLboolean culling = glIsEnabled(GL_CULL_FACE), blending = glIsEnabled(GL_BLEND),
                  scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kSize, kSize);
        bake.program.use();
        glUniform1f(bake.time, time);
        glUniform1f(bake.size, float(kSize));
        glBindVertexArray(emptyVao_);
        for (int face = 0; face < 6; ++face) {
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), cube_, 0);
            glUniform1i(bake.face, face);
            // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), a triangle that holds the
            // whole face. They come from gl_VertexID, so the vertex array stays empty.
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (culling) glEnable(GL_CULL_FACE);
        if (blending) glEnable(GL_BLEND);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        bakedTime_ = time, baked_ = true;
    }
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
    // A sampler object left on this unit would override the filtering and wrapping set on the
    // texture.
    glBindSampler(kUnit, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::gl
