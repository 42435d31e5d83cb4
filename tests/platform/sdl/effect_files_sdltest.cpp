// An effect's shader files are installed data: one that does not compile stops the run with a
// LoadError naming that file, the same one line a bad scene or language file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame_probe.h"
#include "platform/errors.h"

using namespace sdl_testing;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace fs = std::filesystem;

namespace {

struct BrokenFile {
    const char* file;  // under shaders/
    const char* why;
};

// The glass has a vertex shader of its own, the star field takes the renderer's.
const BrokenFile kBroken[] = {
    {"glass.frag", "a fragment shader of an effect with its own vertex shader"},
    {"glass.vert", "the vertex shader of an effect"},
    {"starfield.frag", "the fragment shader of an effect with the renderer's vertex shader"},
};

// The build's data folder, linked entry by entry, with shaders/FILE replaced by text that does
// not compile.
void writeDataWithBrokenShader(const TempDir& data, const std::string& broken) {
    for (const fs::directory_entry& entry : fs::directory_iterator(SOOTH_DATA_DIR))
        if (entry.path().filename() != "shaders")
            fs::create_symlink(entry.path(), data.file(entry.path().filename().string()));
    fs::create_directory(data.file("shaders"));
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SOOTH_DATA_DIR) / "shaders")) {
        std::string name = entry.path().filename().string();
        if (name == broken)
            std::ofstream(data.file("shaders/" + name)) << "void main() { gl_FragColor = ; }\n";
        else
            fs::create_symlink(entry.path(), data.file("shaders/" + name));
    }
}

}  // namespace

TEST(SdlEffectFiles, AShaderThatDoesNotCompileIsALoadErrorNamingItsFile) {
    constexpr int kW = 270, kH = 480;
    for (const BrokenFile& b : kBroken) {
        SCOPED_TRACE(std::string(b.file) + ": " + b.why);
        // A renderer of its own: it keeps the effects it compiled, by name.
        platform::sdl::OffscreenTarget target(kW, kH);
        TempDir data;
        writeDataWithBrokenShader(data, b.file);
        testing_support::WorldOptions o = worldOptions("ball", kW, kH);
        o.dataRoot = data.path();
        TestWorld w(o);
        // The splash shows the sphere over the star field: both effects are named at once.
        w.runUntil(1);
        try {
            draw(target, w);
            ADD_FAILURE() << "the frame was drawn";
        } catch (const platform::LoadError& e) {
            std::string expected = data.file(std::string("shaders/") + b.file) + ": ";
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
        }
    }
}
