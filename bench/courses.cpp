// The two courses, their phases found from the screens' timelines at 60 frames a second with the
// house ad loading after the settings' delay (shown from frame 120 to 420, taking the input).
#include "courses.h"

#include "platform/screens.h"
#include "platform/settings.h"

namespace bench {

// Holds the scripted runs and builds the world that plays one. The table is made on the first call
// and shared by reference. Its frame ranges depend on the tap script and the ad's timing, so
// changing either means finding them again. Gaps between ranges step over transitions: in the
// story course, 415 to 452 skips the ad closing at 420 and the tap at 450.
const std::vector<Course>& courses() {
    static const std::vector<Course> all = {
        {"ball",
         "tap@600",
         2000,
         {{"splash", 10, 118},
          {"splash under the ad", 125, 178},
          {"logo fade under the ad", 185, 275},
          {"camera approach under the ad", 285, 375},
          {"waiting for the tap", 425, 595},
          {"reveal with rating window", 605, 695},
          {"revealed", 710, 2000}}},
        {"story",
         "tap@450,tap@900:Sphere",
         2000,
         {{"before the first touch", 10, 118},
          {"before the first touch, under the ad", 125, 415},
          {"overlay fading", 452, 495},
          {"covers parting", 505, 715},
          {"waiting for the sphere", 725, 899},
          {"sphere growing", 905, 995},
          {"reveal cascade", 1005, 1400},
          {"revealed", 1450, 2000}}},
    };
    return all;
}

CourseWorld::CourseWorld(const Course& course, int width, int height) {
    testing_support::WorldOptions o;
    o.scene = course.scene;
    o.width = width, o.height = height;
    o.prefsFile = dir_.file("prefs.sqlite3");
    o.adReadyAt = platform::Settings::load(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml",
                                           platform::installedScreens(SOOTH_DATA_DIR), SOOTH_DATA_DIR)
                      .adLoadDelay;
    o.today = "2026-12-31";
    // This temporary world runs the day before and is destroyed before world_ opens the same
    // preferences file, so the course starts on a new day. The script is set afterwards, keeping
    // its taps out of this run.
    testing_support::TestWorld(o).runUntil(2);
    o.today = "2027-01-01";
    o.input = course.script;
    world_ = std::make_unique<testing_support::TestWorld>(o);
}

}  // namespace bench
