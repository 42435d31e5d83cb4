// The render list a frame hands its renderer, read through the null renderer: the draws in their
// order with their colours, hidden things left out, the stage the frame is drawn on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/house_ad.h"
#include "platform/null_renderer.h"
#include "platform/render_extract.h"
#include "platform/scene.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

NullRenderer::Frame frameOf(TestWorld& w, int width, int height) {
    RenderList list;
    extractRenderList(w.engine(), width, height, list);
    NullRenderer renderer;
    FrameRenderer& through = renderer;
    through.drawFrame(list, width, height);
    return renderer.frames().back();
}

// What a draw shows, for comparing orders: its material, else its picture's file name.
std::string shown(const NullRenderer::Draw& d) {
    if (!d.material.empty()) return d.material;
    return d.picture.substr(d.picture.rfind('/') + 1);
}

std::vector<std::string> shownBy(const NullRenderer::View& v) {
    std::vector<std::string> out;
    for (const auto& d : v.draws) out.push_back(shown(d));
    return out;
}

}  // namespace

// Draws of the same order go farther first; the order beats distance; scene order breaks the
// last ties. An inactive object, a disabled renderer and a layer the camera does not see are
// left out; a faded one stays in (its pictures load while it is invisible). Cameras come by depth.
TEST(RenderList, OrdersDrawsAndLeavesOutWhatIsHidden) {
    TempDir dir;
    std::string file = dir.file("scene.json");
    std::ofstream(file) << R"({
      "materials": [
        {"name": "Near", "color": [1, 0, 0, 1]}, {"name": "Far", "color": [0, 1, 0, 1]},
        {"name": "Top", "color": [0, 0, 1, 0.5]}, {"name": "TieA"}, {"name": "TieB"},
        {"name": "Faded", "color": [1, 1, 1, 0]}, {"name": "Off"}, {"name": "Gone"}, {"name": "Back"},
        {"name": "Glass", "shader": "glass"}
      ],
      "objects": [
        {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera", "depth": 0, "clear": "depth", "layers": [0]}]},
        {"name": "Sky", "position": [0, 0, -10], "components": [{"type": "Camera", "depth": -1, "layers": [3]}]},
        {"name": "Top", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "material": "Top", "sortingOrder": 2}]},
        {"name": "Near", "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "material": "Near"}]},
        {"name": "Far", "position": [0, 0, 8], "components": [{"type": "MeshRenderer", "material": "Far"}]},
        {"name": "TieA", "position": [0, 0, 1], "components": [{"type": "MeshRenderer", "material": "TieA", "sortingOrder": 1}]},
        {"name": "TieB", "position": [0, 0, 1], "components": [{"type": "MeshRenderer", "material": "TieB", "sortingOrder": 1}]},
        {"name": "Faded", "components": [{"type": "MeshRenderer", "material": "Faded", "sortingOrder": 1}]},
        {"name": "Off", "components": [{"type": "MeshRenderer", "material": "Off", "enabled": false}]},
        {"name": "Parent", "active": false, "children": [
          {"name": "Gone", "components": [{"type": "MeshRenderer", "material": "Gone"}]}]},
        {"name": "Back", "layer": 3, "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "Back"}]},
        {"name": "Ball", "position": [0, 0, 2], "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Glass", "sortingOrder": 3}]}
      ]})";
    WorldOptions o;
    o.scene = file;
    TestWorld w(o);
    w.step();
    NullRenderer::Frame f = frameOf(w, 1080, 1920);

    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(shownBy(f.cameras[0]), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(f.cameras[0].clear, ClearMode::Color);
    EXPECT_EQ(shownBy(f.cameras[1]),
              (std::vector<std::string>{"Far", "Near", "TieA", "TieB", "Faded", "Top", "Glass"}));
    EXPECT_EQ(f.cameras[1].clear, ClearMode::Depth);
    const auto& draws = f.cameras[1].draws;
    EXPECT_EQ(draws[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(draws[4].color.a, 0);
    EXPECT_EQ(draws[5].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(draws[5].shader, "unlit");
    EXPECT_EQ(draws[6].shader, "glass");
    EXPECT_EQ(draws[6].mesh, MeshKind::Sphere);
    EXPECT_EQ(f.cameras[0].draws[0].mesh, MeshKind::Plane);
}

// Both screens at a point of their course: the draws of each camera in the order they cover one
// another, the glass in its material's colour, only the shown interface, on the stage of the
// target's shape.
struct ScreenCase {
    const char* name;
    const char* scene;
    int frame;
    int width, height;
    Stage stage;
    std::vector<std::vector<std::string>> cameras;
    const char* glass;            // the glass's material
    std::vector<std::string> ui;  // the shown elements, in scene order
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenLists : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenLists, HoldTheShownDrawsInOrderOnTheStage) {
    const ScreenCase& c = GetParam();
    WorldOptions o;
    o.scene = c.scene;
    o.width = c.width, o.height = c.height;
    TestWorld w(o);
    w.runUntil(c.frame);
    NullRenderer::Frame f = frameOf(w, c.width, c.height);

    EXPECT_EQ(f.stage.x, c.stage.x);
    EXPECT_EQ(f.stage.y, c.stage.y);
    EXPECT_EQ(f.stage.width, c.stage.width);
    EXPECT_EQ(f.stage.height, c.stage.height);
    ASSERT_EQ(f.cameras.size(), c.cameras.size());
    for (std::size_t i = 0; i < c.cameras.size(); ++i) EXPECT_EQ(shownBy(f.cameras[i]), c.cameras[i]) << "camera " << i;
    bool glassSeen = false;
    for (const auto& v : f.cameras)
        for (const auto& d : v.draws)
            if (d.material == c.glass) {
                glassSeen = true;
                EXPECT_EQ(d.shader, "glass");
                EXPECT_EQ(d.color, w.scene().material(c.glass)->color);
            }
    EXPECT_TRUE(glassSeen);
    std::vector<std::uint64_t> ui, expected;
    for (const auto& e : f.ui) ui.push_back(e.key);
    for (const std::string& name : c.ui) {
        expected.push_back(elementKey(w.object(name)));
        EXPECT_TRUE(w.object(name).activeInHierarchy()) << name;
    }
    EXPECT_EQ(ui, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLists,
    ::testing::Values(ScreenCase{"BallWaitingForTheTap",
                                 "ball",
                                 700,
                                 1080,
                                 1920,
                                 {0, 0, 1080, 1920},
                                 {{"Stars"}, {"Ring", "Crystal", "Stand"}},
                                 "Crystal",
                                 {"Logo_Background", "Tap_Gameobject", "tap", "Logo_Ball", "Logo_Image", "Logo_Text"}},
                      ScreenCase{"BallInAWideWindow",
                                 "ball",
                                 700,
                                 1920,
                                 1080,
                                 {656, 0, 608, 1080},
                                 {{"Stars"}, {"Ring", "Crystal", "Stand"}},
                                 "Crystal",
                                 {"Logo_Background", "Tap_Gameobject", "tap", "Logo_Ball", "Logo_Image", "Logo_Text"}},
                      ScreenCase{"StorySphereGrowing",
                                 "story",
                                 1000,
                                 1080,
                                 1920,
                                 {0, 0, 1080, 1920},
                                 {{"space.png", "space2.png", "table.png", "RingGlow", "SphereGlass", "story_left.png",
                                   "story_right.png", "overlay.png", "particle.png", "sparkle.png"}},
                                 "SphereGlass",
                                 {"tap_G", "tap", "DATE", "Predsk", "TOMORROW", "Exit_Butt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the program lays over a screen comes after the scene's interface: the house ad's page
// covering the stage, its buttons and words while it shows, then the note as a caption of its
// words, gone again once the ad closes and the note has faded.
TEST(RenderList, TheProgramLaysTheHouseAdAndTheNoteOverTheScene) {
    WorldOptions o;
    o.scene = "ball";
    o.adReadyAt = 2.0;
    o.input = "tap@600,key@700:ctrl+c";
    TestWorld w(o);
    w.runUntil(150);
    NullRenderer::Frame ad = frameOf(w, 1080, 1920);
    // The page covering the stage, the action button, the close button; the offer's words and
    // the button's label as captions.
    ASSERT_EQ(ad.overlay.size(), 3u);
    EXPECT_EQ(ad.overlay[0].rect.w, 1080);
    EXPECT_EQ(ad.overlay[1].rect.y, platform::houseAdOpenButton(1080, 1920).y);
    EXPECT_EQ(ad.overlay[2].picture, w.engine().assets().resolve(kHouseAdCloseButton));
    EXPECT_EQ(
        ad.captions,
        (std::vector<std::vector<std::string>>{
            {"A prediction every morning", "Turn on the morning notification and the day's prediction comes to you."},
            {"Turn on"}}));

    w.runUntil(720);
    NullRenderer::Frame noted = frameOf(w, 1080, 1920);
    EXPECT_TRUE(noted.overlay.empty());
    EXPECT_EQ(noted.captions, (std::vector<std::vector<std::string>>{{"Copied"}}));

    w.runUntil(900);
    EXPECT_TRUE(frameOf(w, 1080, 1920).captions.empty());
}
