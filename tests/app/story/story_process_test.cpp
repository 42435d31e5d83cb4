// The Story screen as its own process: killed by its exit button, restarted on the same store.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>
#include <csignal>

#include <fstream>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "sqlite_prefs.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Runs sooth headless on the Story scene.
testing_support::Outcome runStory(const std::vector<std::string>& extra) {
    // The fixed arguments come first and the caller's follow, in the order given. No ad ever loads
    // in these runs, so no ad can cover the screen and swallow the scripted taps.
    std::vector<std::string> args = {"--headless", "--scene", "story", "--ad-ready-at", "never"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::runSooth(args);
}

platform::Json readJson(const std::string& path) {
    std::ifstream in(path);
    return platform::Json::parse(in);
}

TEST(StoryProcess, TheExitButtonKillsItAndTheRecordSurvivesForTheNextStart) {
    // Both runs share the one store, which is how the second start finds the first one's record.
    // Only the second run writes the dump file.
    testing_support::TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    std::string dump = dir.file("second.json");

    // Through the whole course, then the exit button.
    testing_support::Outcome run = runStory({"--lang", "en", "--today", "2026-03-01", "--seed", "5", "--frames", "3000",
                                             "--prefs", prefs, "--input", "tap@30,tap@600:Sphere,tap@1500:Exit_Butt"});
    // A run that ended by a signal has not exited in the normal way. SIGKILL cannot be caught, so
    // no clean-up code runs after the exit button, and what is read below must have reached the
    // store before the kill.
    ASSERT_FALSE(run.exited) << run.describe();
    EXPECT_EQ(run.signal, SIGKILL) << run.describe();

    std::string text, forTomo;
    int index = 0;
    {
        // The braces close this store before the next process opens the same file.
        auto store = platform::SqlitePreferences::open(prefs, [](const std::string&) {});
        EXPECT_EQ(store->getString("Data"), "01.03.2026");
        EXPECT_EQ(store->getString("ForDate"), "Today 01.03.2026. On this day the stars say:");
        EXPECT_EQ(store->getString("ForTomo"), "For the next prediction, come tomorrow 02.03.2026");
        text = store->getString("Text");
        forTomo = store->getString("ForTomo");
        index = store->getInt("Index");
        EXPECT_FALSE(text.empty());
    }

    // The day is the same but the seed differs, so a new draw would probably give another
    // sentence. This run has no input and ends by itself after ten frames.
    run = runStory({"--lang", "en", "--today", "2026-03-01", "--seed", "6", "--frames", "10", "--prefs", prefs,
                    "--dump", "5:" + dump});
    ASSERT_TRUE(run.exited) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
    platform::Json d = readJson(dump);
    // The date line is built anew as the repeat line, while the sentence and the come-back line
    // are the stored ones.
    EXPECT_EQ(d["objects"]["DATE"]["text"], "You already know the prediction for today 01.03.2026. It was like this:");
    EXPECT_EQ(d["objects"]["Predsk"]["text"], text);
    EXPECT_EQ(d["objects"]["TOMORROW"]["text"], forTomo);
    EXPECT_EQ(d["prefs"]["Index"], index);
    EXPECT_EQ(d["prefs"]["Text"], text);
}

TEST(StoryProcess, ArabicShowsItsPromptAndFirstViewLine) {
    testing_support::TempDir dir;
    std::string dump = dir.file("ar.json");
    testing_support::Outcome run = runStory({"--lang", "ar", "--today", "2026-03-01", "--frames", "60", "--prefs",
                                             dir.file("prefs.sqlite3"), "--dump", "59:" + dump});
    ASSERT_TRUE(run.exited) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
    platform::Json d = readJson(dump);
    // No seed is given here because neither text depends on the draw.
    EXPECT_EQ(d["objects"]["tap"]["text"], "لمس الشاشة");
    EXPECT_EQ(d["objects"]["DATE"]["text"], std::string("اليوم ") + "01.03.2026" + ". في هذا اليوم يقول النجوم");
}

}  // namespace

#endif
