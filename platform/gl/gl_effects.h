// The app's effects: materials name them, their shader files lie under the data folder (see
// effectFile), and each is compiled when a scene first names it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl/baked_cube.h"
#include "gl/gl_shaders.h"
#include "platform/draw_types.h"

namespace platform::gl {

// One compiled form of an effect, with the uniforms it reads found once (-1 for those it lacks):
// uMvp, uModelView and uProjection; uTint (premultiplied) and uColor (straight), the material's
// colour as drawn; uTime, the effects' clock; uOrthographic; and for each sampler2D named after a
// texture property of the material, that texture, with NAME_ST its tiling (xy) and offset (zw).
struct EffectProgram {
    EffectProgram(const char* header, const std::string& vertex, const std::string& fragment, const std::string& name);
    // A texture the program samples, on the unit of its place in layers (sorted by property).
    struct Layer {
        std::string property;
        GLint st;
    };
    Program program;
    GLint mvp, modelView, projection, tint, color, time, orthographic;
    std::vector<Layer> layers;
};

class Effect {
public:
    // Compiles the effect; an effect whose source reads the uniform samplerCube uBaked (when
    // BAKED is defined) gets a cube baked from its own source with BAKING defined.
    Effect(const char* header, std::string name, std::string vertex, std::string fragment);
    // The form drawn with; plain: the one computing everything per pixel, without the cube.
    const EffectProgram& program(bool plain);
    // The form that leaves out its layers of added light, for them to be drawn apart where they
    // hold any light: an effect whose source samples some of its textures only when
    // LIGHT_APART is not defined, each adding its colour times uTint and no alpha. Null when it
    // has none.
    const EffectProgram* apart();
    // Whether apart() has been asked for, and so compiled its form or found none.
    bool apartKnown() const { return apartTried_; }
    // The properties of those layers, known once apart() has compiled the form.
    const std::vector<std::string>& lightLayers() const { return lights_; }
    // Null when the effect reads no baked cube.
    const BakeProgram* bake() const { return bake_.get(); }
    BakedCube& cube() { return *cube_; }
    // Whether what it draws changes with the clock alone.
    bool readsTime() const { return program_.time >= 0; }

private:
    std::string header_, name_, vertex_, fragment_;
    EffectProgram program_;
    std::unique_ptr<EffectProgram> plain_;
    std::unique_ptr<EffectProgram> apart_;
    std::vector<std::string> lights_;
    bool apartTried_ = false;
    std::unique_ptr<BakeProgram> bake_;
    std::unique_ptr<BakedCube> cube_;
};

class Effects {
public:
    explicit Effects(const char* header) : header_(header) {}
    // The data folder effects are read from, the engine's.
    void useDataFolder(const std::string& folder) {
        if (folder != folder_) folder_ = folder;
    }
    // The effect a material names, compiled from its files the first time; null for the
    // renderer's own "unlit". Throws LoadError naming a file that cannot be read or compiled.
    Effect* get(const std::string& shader);
    // An effect get() compiled that was not taken yet, to be drawn once ahead; null when none is.
    Effect* takeNew();

private:
    std::string header_;
    std::string folder_;
    std::map<std::string, std::unique_ptr<Effect>, std::less<>> effects_;
    std::vector<Effect*> new_;
};

}  // namespace platform::gl
