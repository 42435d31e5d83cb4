// Calm motion leaves each screen's course as it is and stops only the decorative motion.
#include <gtest/gtest.h>

#include <string>

#include "platform/dump.h"
#include "platform/effects.h"
#include "platform/scene.h"
#include "support/test_world.h"

namespace {

using platform::Json;
using testing_support::TestWorld;
using testing_support::WorldOptions;

struct Course {
    const char* scene;
    std::string input;
    int revealed;             // a frame at which the reveal has finished either way
    const char* spinning[2];  // objects that turn or drift in a normal run
};

// Ball: the tap comes once the camera is ready (either way); Story: the first touch, then the sphere.
const Course kCourses[] = {
    {"ball", "tap@600", 800, {"Ring", "Background Camera"}},
    {"story", "tap@10,tap@600:Sphere", 1500, {"Ring", "Ring"}},
};

WorldOptions optionsFor(const Course& c, bool calm) {
    WorldOptions o;
    o.scene = c.scene;
    o.input = c.input;
    o.reduceMotion = calm;
    return o;
}

// What a person reads and what is kept: every object's text and whether it shows, and the store.
Json course(const Json& picture) {
    Json out = {{"prefs", picture["prefs"]}};
    for (auto& [name, o] : picture["objects"].items())
        out["objects"][name] = {{"shown", o.value("activeInHierarchy", false)}, {"text", o.value("text", "")}};
    return out;
}

TEST(CalmMotion, GivesTheSameTextsShownObjectsAndStoredRecordAtTheReveal) {
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        TestWorld normal(optionsFor(c, false)), calm(optionsFor(c, true));
        normal.runUntil(c.revealed);
        calm.runUntil(c.revealed);
        Json a = course(platform::worldPicture(normal.engine())), b = course(platform::worldPicture(calm.engine()));
        EXPECT_EQ(a, b);
        // Both have reached the reveal: the stored sentence shows.
        int showing = 0;
        for (auto& [name, o] : b["objects"].items())
            showing += o["shown"] && o["text"] == b["prefs"]["Text"] && !o["text"].get<std::string>().empty();
        EXPECT_EQ(showing, 1) << b.dump(1);
    }
}

TEST(CalmMotion, NothingSpinsOrDriftsAndNoParticleIsEmitted) {
    for (const Course& c : kCourses) {
        SCOPED_TRACE(c.scene);
        for (bool calm : {false, true}) {
            SCOPED_TRACE(calm ? "calm" : "normal");
            TestWorld w(optionsFor(c, calm));
            w.runUntil(1);
            Json before = platform::worldPicture(w.engine())["objects"];
            std::size_t particles = 0;
            for (int frame = 2; frame <= c.revealed; ++frame) {
                w.runUntil(frame);
                for (platform::GameObject* o : w.scene().objects())
                    if (auto* p = o->getComponent<platform::ParticleSystem>()) particles += p->particles().size();
            }
            Json after = platform::worldPicture(w.engine())["objects"];
            for (const char* name : c.spinning) {
                bool still = before[name]["rotation"] == after[name]["rotation"] &&
                             before[name]["position"] == after[name]["position"];
                EXPECT_EQ(still, calm) << name;
            }
            if (std::string(c.scene) == "ball")
                EXPECT_EQ(before["All_3D"]["rotation"] == after["All_3D"]["rotation"], calm);
            else
                EXPECT_EQ(particles == 0, calm) << particles << " particles";
        }
    }
}

}  // namespace
