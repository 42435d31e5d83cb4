// A decorative component without its bindings logs once per enabling and then stays idle.
#include <gtest/gtest.h>

#include "app/visuals/visuals_support.h"
#include "visuals/camera_helpers.h"
#include "visuals/starfield.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Activates objects whose components lack a camera or a material, and checks that each component
// logs its line, switches itself off and leaves the scene alone. componentOn lets one table serve
// both component types: it returns the Starfield if there is one and otherwise the CameraSettings,
// which the object must then have.
Component& componentOn(GameObject& o) {
    if (auto* s = o.getComponent<app::Starfield>()) return *s;
    return *o.getComponent<app::CameraSettings>();
}

TEST(VisualsMissingBinding, LogsOncePerEnablingAndTouchesNothing) {
    struct Case {
        const char* object;
        const char* line;
    } cases[] = {
        {"NoMaterial", "Camera or material is not set"},
        {"NoCamera", "Camera or material is not set"},
        {"NoBinding", "Camera or material is not set"},
        {"NoSettingsCamera", "Camera is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        TestWorld world(visuals_test::options("unbound", 800, 400));
        EventLog& events = world.engine().events();
        // An empty log at this point shows that loading the scene checks nothing, so the counts
        // below belong to the enablings alone.
        ASSERT_EQ(events.count("log"), 0);
        GameObject& o = world.object(c.object);
        Component& component = componentOn(o);
        Vector3 position = o.transform().position();

        // Becoming active is an enabling.
        o.setActive(true);
        ASSERT_EQ(events.count("log"), 1);
        EXPECT_EQ(events.events().back().detail, c.line);
        EXPECT_FALSE(component.enabled());

        visuals_test::steps(world, 3);
        EXPECT_EQ(events.count("log"), 1);
        EXPECT_EQ(o.transform().position(), position);
        EXPECT_EQ(o.transform().localScale(), (Vector3{1, 1, 1}));
        EXPECT_TRUE(world.scene().material("Stars")->textures.empty());

        // Each new enabling checks again.
        component.setEnabled(true);
        EXPECT_EQ(events.count("log"), 2);
        EXPECT_EQ(events.events().back().detail, c.line);
        EXPECT_FALSE(component.enabled());
    }
}

}  // namespace
