// Reading and compiling effects, and finding the uniforms and textures each one reads.
#include "gl/gl_effects.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/data_folder.h"
#include "platform/errors.h"

namespace platform::gl {

namespace {

// Reads shader sources, compiles them and keeps one Effect for each shader name. Effects::get
// finds the files, builds the Effect, stores it and queues it for takeNew. EffectProgram looks up
// its uniforms once and gives its sampler2D uniforms texture units in name order; Effect::slotsOf
// lines up a material's textures with those units. An effect that reads uBaked also gets a bake
// program and a cube.
std::string readSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot read the shader");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sampler2D uniforms of the program, sorted by name.
std::vector<std::string> samplers(GLuint id) {
    GLint count = 0, longest = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<std::string> names;
    // The longest length counts the terminating zero, while the length returned for each name does
    // not. At least one byte is kept for a program without uniforms.
    std::string name(std::size_t(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, GLuint(i), GLsizei(name.size()), &length, &size, &type, name.data());
        if (type == GL_SAMPLER_2D) names.emplace_back(name.data(), std::size_t(length));
    }
    // GL promises no order of uniforms; sorting makes the unit numbers depend on the names alone.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

EffectProgram::EffectProgram(const char* header, const std::string& vertex, const std::string& fragment,
                             const std::string& name)
    : program(header, vertex.c_str(), fragment.c_str(), name.c_str()),
      mvp(program.uniform("uMvp")),
      modelView(program.uniform("uModelView")),
      projection(program.uniform("uProjection")),
      tint(program.uniform("uTint")),
      color(program.uniform("uColor")),
      time(program.uniform("uTime")),
      orthographic(program.uniform("uOrthographic")) {
    // glUniform1i writes to the program in use, so this must come before the units are set.
    program.use();
    for (std::string& property : samplers(program.id())) {
        // The unit is the index the layer is about to take: uA and uB get units 0 and 1.
        glUniform1i(program.uniform(property.c_str()), GLint(layers.size()));
        GLint st = program.uniform((property + "_ST").c_str());
        // The name is moved away here, so both uniform lookups must come before.
        layers.push_back({std::move(property), st});
    }
    // The cube's unit is fixed at 8, so the sampler2D layers, numbered from 0, must stay at eight
    // or fewer beside it.
    if (GLint baked = program.uniform("uBaked"); baked >= 0) glUniform1i(baked, BakedCube::kUnit);
}

Effect::Effect(const char* header, std::string name, std::string vertex, std::string fragment)
    : header_(header),
      name_(std::move(name)),
      vertex_(std::move(vertex)),
      fragment_(std::move(fragment)),
      program_((header_ + "#define BAKED\n").c_str(), vertex_, fragment_, name_) {
    // BAKED is defined for every effect, but only one that really reads the cube has this uniform
    // active.
    if (program_.program.uniform("uBaked") < 0) return;
    bake_ = std::make_unique<BakeProgram>(header, fragment_, name_);
    cube_ = std::make_unique<BakedCube>();
}

const EffectProgram& Effect::program(bool plain) {
    if (!plain || !bake_) return program_;
    // Compiled when first asked for: only pictures compared with the plain forms need it.
    if (!plain_) plain_ = std::make_unique<EffectProgram>(header_.c_str(), vertex_, fragment_, name_ + " (plain)");
    return *plain_;
}

const EffectProgram* Effect::apart() {
    if (apartTried_) return apart_.get();
    apartTried_ = true;
    if (fragment_.find("LIGHT_APART") == std::string::npos) return nullptr;
    // Compiled when first drawn: only effects written for it have the form.
    apart_ = std::make_unique<EffectProgram>((header_ + "#define BAKED\n#define LIGHT_APART\n").c_str(), vertex_,
                                             fragment_, name_ + " (light apart)");
    // Compiled alone in the middle of a frame, whose textures come in next: the compiler's
    // built-in functions are not held beside them to the frame's end.
    releaseShaderCompiler();
    for (const EffectProgram::Layer& layer : program_.layers)
        if (std::none_of(apart_->layers.begin(), apart_->layers.end(),
                         [&](const EffectProgram::Layer& kept) { return kept.property == layer.property; }))
            lights_.push_back(layer.property);
    if (lights_.empty()) apart_.reset();
    return apart_.get();
}

Effect* Effects::get(const std::string& shader) {
    if (shader == kUnlitShader) return nullptr;
    auto it = effects_.find(shader);
    if (it != effects_.end()) return it->second.get();
    if (folder_.empty()) throw std::runtime_error("no data folder to read the shader " + shader + " from");
    DataFolder data(folder_);
    std::string vertexFile = data.path(effectFile(shader, ".vert"));
    std::string fragmentFile = data.path(effectFile(shader, ".frag"));
    bool ownVertex = std::filesystem::exists(vertexFile);
    std::string vertex = ownVertex ? readSource(vertexFile) : meshUvVertex();
    std::unique_ptr<Effect> effect;
    // The effect's files are installed data: a fault in one is told as a bad data file is, by
    // its name, and not as a fault of the program.
    try {
        effect = std::make_unique<Effect>(header_.c_str(), shader, std::move(vertex), readSource(fragmentFile));
    } catch (const ShaderError& e) {
        throw LoadError((e.stage == GL_VERTEX_SHADER && ownVertex ? vertexFile : fragmentFile) + ": " + e.what());
    }
    Effect* e = effect.get();
    effects_.emplace(shader, std::move(effect));
    new_.push_back(e);
    return e;
}

Effect* Effects::takeNew() {
    if (new_.empty()) return nullptr;
    // Hands out the newest first; each effect is returned once.
    Effect* e = new_.back();
    new_.pop_back();
    return e;
}

}  // namespace platform::gl
