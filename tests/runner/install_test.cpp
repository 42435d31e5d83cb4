// The installed program works from any folder, with its data found beside itself.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/process_runner.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Runs a shell command and returns its standard output; the exit status goes to status.
std::string run(const std::string& command, int& status) {
    // Installing copies the whole data tree: more time than a single run needs.
    testing_support::Outcome o = testing_support::shell(command, 180);
    // A command that did not end by itself becomes -1, which no exit status of a shell can be, so
    // the checks for 0 fail on it too.
    status = o.exited ? o.status : -1;
    return o.out;
}

// The tests share one installation under prefix_, made once before the first of them because
// copying the data is slow. They keep stores and settings in temporary folders of their own, so
// that no test depends on what another left.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that the folder is made when the suite starts, not during static
        // initialisation, and is released in TearDownTestSuite.
        prefix_ = new testing_support::TempDir();
        int status = 0;
        run("cmake --install " + std::string(SOOTH_BUILD_DIR) + " --prefix " + prefix_->path() + " >/dev/null 2>&1",
            status);
        ASSERT_EQ(status, 0) << "cmake --install failed";
    }
    static void TearDownTestSuite() { delete prefix_; }
    static std::string bin() { return prefix_->path() + "/bin/sooth"; }
    // Runs the installed program from an unrelated folder.
    static std::string sooth(const std::string& args, int& status) {
        // Starting from / keeps a relative data path from working by accident. Standard error is
        // dropped, so callers compare standard output alone. The arguments go into the shell line
        // unquoted: a path with a space would split.
        return run("cd / && " + bin() + " " + args + " 2>/dev/null", status);
    }
    static testing_support::TempDir* prefix_;
};
testing_support::TempDir* Installed::prefix_ = nullptr;

TEST_F(Installed, PutsProgramDataLauncherIconsManualMetadataAndCompletionsUnderThePrefix) {
    namespace fs = std::filesystem;
    const std::string& p = prefix_->path();
    // Paths are relative to the prefix, and only their presence is checked here. A file added to
    // the install rules needs its own entry to be covered.
    for (const char* f : {"bin/sooth",
                          "share/sooth/scenes/ball.json",
                          "share/sooth/scenes/story.json",
                          "share/sooth/config/sooth.toml",
                          "share/sooth/catalogues/ball/texts_en.txt",
                          "share/sooth/catalogues/story/texts_tai.txt",
                          "share/sooth/pictures/ad_close.png",
                          "share/sooth/sounds/chime_reveal.wav",
                          "share/applications/sooth.desktop",
                          "share/icons/hicolor/16x16/apps/sooth.png",
                          "share/icons/hicolor/22x22/apps/sooth.png",
                          "share/icons/hicolor/24x24/apps/sooth.png",
                          "share/icons/hicolor/48x48/apps/sooth.png",
                          "share/icons/hicolor/256x256/apps/sooth.png",
                          "share/man/man1/sooth.1.gz",
                          "share/metainfo/sooth.metainfo.xml",
                          "share/bash-completion/completions/sooth",
                          "share/zsh/vendor-completions/_sooth",
                          "share/fish/vendor_completions.d/sooth.fish",
                          "share/doc/sooth/copyright",
                          "share/doc/sooth/changelog.gz"})
        EXPECT_TRUE(fs::exists(p + "/" + f)) << f;
    int status = 0;
    // A validator that is not installed gives the shell's status 127, so the test fails rather
    // than skips it.
    run("desktop-file-validate " + p + "/share/applications/sooth.desktop", status);
    EXPECT_EQ(status, 0);
    // --no-net keeps the check from following the links in the metadata, so the result does not
    // depend on a connection.
    run("appstreamcli validate --no-net --strict " + p + "/share/metainfo/sooth.metainfo.xml >/dev/null", status);
    EXPECT_EQ(status, 0);
    // man -l reads this very file and not a page found through the search path. The fixed width
    // keeps the line breaks, and so the search for "sooth today", the same on any terminal.
    std::string man = run("MANWIDTH=80 man -l " + p + "/share/man/man1/sooth.1.gz 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(man.find("sooth today"), std::string::npos);
}

// Both runs share one store and one fixed date, so the second finds the day already drawn. The
// last day of December makes "tomorrow" cross the month and the year: 31.12.2026 gives 01.01.2027.
TEST_F(Installed, TodayPrintsTheSameSentenceTwiceWithTheRepeatViewLineTheSecondTime) {
    testing_support::TempDir dir;
    std::string prefs = dir.file("prefs.sqlite3");
    int status = 0;
    std::string first = sooth("today --lang en --today 2026-12-31 --prefs " + prefs, status);
    ASSERT_EQ(status, 0);
    std::string second = sooth("today --lang en --today 2026-12-31 --prefs " + prefs, status);
    ASSERT_EQ(status, 0);
    // Splits at line ends and drops a last piece that has none. The size of 3 expected below
    // therefore requires the third line to end with a newline.
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        std::size_t start = 0, end;
        while ((end = s.find('\n', start)) != std::string::npos)
            out.push_back(s.substr(start, end - start)), start = end + 1;
        return out;
    };
    auto a = lines(first), b = lines(second);
    // Fatal checks, because the lines are indexed right after them.
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0], "Today 31.12.2026. On this day the stars say:");
    EXPECT_EQ(b[0], "You already know the prediction for today 31.12.2026. It was like this:");
    EXPECT_EQ(a[1], b[1]);
    EXPECT_FALSE(a[1].empty());
    EXPECT_EQ(a[2], "For the next prediction, come tomorrow 01.01.2027");
    EXPECT_EQ(b[2], a[2]);

    // The window shows the same record that day: a headless Ball run on the same store.
    std::string json = sooth("today --json --lang en --today 2026-12-31 --prefs " + prefs, status);
    ASSERT_EQ(status, 0);
    auto parsed = nlohmann::json::parse(json);
    // This third run on the store must return the stored sentence again. "tomorrow" in the JSON is
    // the whole third line, not only the date.
    EXPECT_EQ(parsed["prediction"], a[1]);
    EXPECT_EQ(parsed["tomorrow"], a[2]);
}

TEST_F(Installed, RunsHeadlessFromAnotherFolder) {
    testing_support::TempDir dir;
    int status = 0;
    // Frame 29 is the last of 30 counted from 0, so the dump is there only if the run got that far
    // with its data found.
    sooth("--headless --scene story --frames 30 --prefs " + dir.file("p.sqlite3") + " --dump 29:" + dir.file("d.json"),
          status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("d.json")));
}

TEST_F(Installed, PutsTheNotificationTimerServiceAndAutostartEntryInPlaceSwitchedOff) {
    namespace fs = std::filesystem;
    const std::string& p = prefix_->path();
    const std::string units = p + "/share/systemd/user/", autostart = p + "/share/sooth/autostart/sooth-notify.desktop";
    for (const std::string& f : {units + "sooth-notify.timer", units + "sooth-notify.service", autostart})
        ASSERT_TRUE(fs::is_regular_file(f)) << f;
    // Not in /etc/xdg/autostart or a .wants folder: nothing starts it until the person enables it.
    EXPECT_FALSE(fs::exists(p + "/etc"));
    int status = 0;
    std::string service = run("cat " + units + "sooth-notify.service", status);
    // The unit must name the program by its full path under this prefix, as a user service has no
    // working folder to rely on. The quotes keep a path with spaces in one piece.
    EXPECT_NE(service.find("ExecStart=\"" + bin() + "\" notify"), std::string::npos) << service;
    std::string timer = run("cat " + units + "sooth-notify.timer", status);
    EXPECT_NE(timer.find("OnCalendar=*-*-* 09:00:00"), std::string::npos);
    // With Persistent=true systemd makes up for a 09:00 that passed while the machine was off.
    EXPECT_NE(timer.find("Persistent=true"), std::string::npos);
    // systemd-analyze is optional: the status of this lookup decides whether the units are
    // verified, and a machine without the tool skips that part.
    run("command -v systemd-analyze >/dev/null", status);
    if (status == 0) {
        // Standard error is joined in, so that a failure prints the tool's own reason. The lookup
        // of manual pages is switched off.
        std::string said = run(
            "systemd-analyze --man=no verify " + units + "sooth-notify.timer " + units + "sooth-notify.service 2>&1",
            status);
        EXPECT_EQ(status, 0) << said;
    }
    std::string said = run("desktop-file-validate " + autostart + " 2>&1", status);
    EXPECT_EQ(status, 0) << said;
}

// One configuration folder goes through timer, autostart entry, off, and off again. The order
// matters: each step checks that what the step before wrote is gone.
TEST_F(Installed, NotifyEnableLinksTheTimerOrWritesTheAutostartEntryAndDisableRemovesThem) {
    namespace fs = std::filesystem;
    testing_support::TempDir home;
    const std::string config = home.file("config"), units = config + "/systemd/user";
    const std::string installed = prefix_->path() + "/share/systemd/user/sooth-notify.timer";
    // Settings with another notification time.
    int status = 0;
    // sed changes only a line that begins exactly with time = "09:00". If the shipped settings
    // write the time another way, the copy stays as it was and the 07:30 checks below fail.
    run("sed 's/^time = \"09:00\"/time = \"07:30\"/' " + prefix_->path() + "/share/sooth/config/sooth.toml > " +
            home.file("sooth.toml"),
        status);
    // XDG_CONFIG_HOME keeps the links out of the real user's settings. The messages are searched
    // later, so standard error is returned with the output, and each call overwrites status.
    auto notify = [&](const std::string& args) {
        return run("cd / && XDG_CONFIG_HOME=" + config + " " + bin() + " notify " + args + " 2>&1", status);
    };

    std::string said = notify("--enable --via timer --config " + home.file("sooth.toml"));
    ASSERT_EQ(status, 0) << said;
    // systemd starts the timer through the link in timers.target.wants and finds the unit by name
    // through the other. Both must lead straight to the installed file, and the output must name
    // both.
    for (const std::string& link : {units + "/timers.target.wants/sooth-notify.timer", units + "/sooth-notify.timer"}) {
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link), installed);
        EXPECT_NE(said.find(link), std::string::npos) << said;
    }
    EXPECT_TRUE(fs::is_symlink(units + "/sooth-notify.service"));
    std::string dropIn = run("cat " + units + "/sooth-notify.timer.d/sooth-time.conf", status);
    // OnCalendar adds up across drop-ins, so the empty assignment has to come first to clear the
    // list. Without it the timer would fire at 09:00 and at 07:30.
    EXPECT_NE(dropIn.find("OnCalendar=\nOnCalendar=*-*-* 07:30:00\n"), std::string::npos) << dropIn;
    EXPECT_NE(said.find("daily at 07:30"), std::string::npos) << said;

    said = notify("--enable --via autostart");
    ASSERT_EQ(status, 0) << said;
    const std::string entry = config + "/autostart/sooth-notify.desktop";
    // cmp prints nothing and returns 0 only for equal files, so the entry must be an exact copy of
    // the installed one.
    EXPECT_EQ(run("cmp " + entry + " " + prefix_->path() + "/share/sooth/autostart/sooth-notify.desktop", status), "");
    EXPECT_EQ(status, 0);
    EXPECT_NE(said.find(entry), std::string::npos) << said;

    // The autostart entry replaced the timer: its links and drop-in are gone.
    for (const std::string& f : {units + "/timers.target.wants/sooth-notify.timer", units + "/sooth-notify.timer",
                                 units + "/sooth-notify.service", units + "/sooth-notify.timer.d"}) {
        // symlink_status looks at the link itself. A plain exists follows it, so a link left with
        // its target gone would pass as removed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f;
        // The folder of the drop-in must be gone too, but the output is not required to name it.
        if (f != units + "/sooth-notify.timer.d") {
            EXPECT_NE(said.find("removed " + f), std::string::npos) << said;
        }
    }

    // Turning it off twice is allowed: the second time finds nothing, says so and still ends with
    // status 0.
    said = notify("--disable");
    ASSERT_EQ(status, 0) << said;
    EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
    EXPECT_NE(said.find("removed " + entry), std::string::npos) << said;
    said = notify("--disable");
    EXPECT_EQ(status, 0);
    EXPECT_NE(said.find("nothing to remove"), std::string::npos) << said;
}

// What the schedule under a configuration folder is: "timer", "autostart", "off", or what is
// wrong with it when it is none of these whole states.
std::string scheduleState(const std::string& config, const std::string& prefix) {
    namespace fs = std::filesystem;
    const std::string units = config + "/systemd/user", entry = config + "/autostart/sooth-notify.desktop";
    // The order counts: entry 0 is read below as a link to the installed timer and entry 3 as the
    // drop-in with the time.
    const std::string timerFiles[] = {units + "/timers.target.wants/sooth-notify.timer", units + "/sooth-notify.timer",
                                      units + "/sooth-notify.service", units + "/sooth-notify.timer.d/sooth-time.conf"};
    int timerParts = 0;
    // Counts names without following links, so a link that leads nowhere is still a part that was
    // left.
    for (const std::string& f : timerFiles) timerParts += fs::exists(fs::symlink_status(f)) ? 1 : 0;
    const bool autostart = fs::exists(fs::symlink_status(entry));
    // The configuration folder may not exist yet. With the error code the iterator is then simply
    // at its end instead of throwing, and the state comes out as "off".
    std::error_code ec;
    // Looked for before anything else, so a leftover is reported even when the schedule beside it
    // is whole.
    for (const auto& e : fs::recursive_directory_iterator(config, ec))
        if (e.path().extension() == ".tmp") return "a temporary file left: " + e.path().string();
    if (timerParts == 0 && !autostart) {
        // No part counted but the folder present means that sooth-time.conf went and its folder
        // stayed, which is not a clean "off".
        if (fs::exists(units + "/sooth-notify.timer.d")) return "an empty drop-in folder left";
        return "off";
    }
    // 4 is the length of timerFiles: a file added to that list needs this number raised.
    if (timerParts == 4 && !autostart) {
        if (fs::read_symlink(timerFiles[0]) != prefix + "/share/systemd/user/sooth-notify.timer")
            return "the timer linked elsewhere";
        // The time is fixed at 09:00, so this helper suits schedules made with the default
        // settings. One set to 07:30 would be reported as lacking the time.
        if (testing_support::readFile(timerFiles[3]).find("OnCalendar=*-*-* 09:00:00") == std::string::npos)
            return "a drop-in without the time";
        return "timer";
    }
    if (timerParts == 0 && autostart) {
        // Comparing the whole text catches an entry that was only partly written, which a check
        // for presence would miss.
        if (testing_support::readFile(entry) !=
            testing_support::readFile(prefix + "/share/sooth/autostart/sooth-notify.desktop"))
            return "a partial autostart entry";
        return "autostart";
    }
    // Reached with one to three of the timer's files, or with both ways on at once: a whole timer
    // beside the entry reads "half: 4 of the timer's files, autostart entry present".
    return "half: " + std::to_string(timerParts) + " of the timer's files, autostart entry " +
           (autostart ? "present" : "absent");
}

// One way at most: --enable replaces the other way, twice leaves the same one; --status says
// which is on and when the next notification comes.
// Links planted at the names notify once wrote first, and at its files' own names: replaced,
// never written through.
TEST_F(Installed, NotifyEnableNeverWritesThroughALinkPlantedAtItsFiles) {
    namespace fs = std::filesystem;
    testing_support::TempDir home;
    const std::string config = home.file("config"), dropIns = config + "/systemd/user/sooth-notify.timer.d";
    testing_support::writeFile(home.file("victim"), "keep me");
    // The folders have to exist first, since create_symlink does not make the parents of a link.
    fs::create_directories(dropIns);
    fs::create_directories(config + "/autostart");
    // All four links lead to the same file, so a write through any one of them would change its
    // text.
    for (const std::string& name :
         {dropIns + "/sooth-time.conf.tmp", dropIns + "/sooth-time.conf",
          config + "/autostart/sooth-notify.desktop.tmp", config + "/autostart/sooth-notify.desktop"})
        fs::create_symlink(home.file("victim"), name);
    int status = 0;
    // The two ways run in turn on the same folder, so both the drop-in and the autostart entry are
    // written.
    for (const char* via : {"timer", "autostart"}) {
        std::string said =
            run("cd / && XDG_CONFIG_HOME=" + config + " " + bin() + " notify --enable --via " + via + " 2>&1", status);
        ASSERT_EQ(status, 0) << said;
    }
    EXPECT_EQ(testing_support::readFile(home.file("victim")), "keep me");
    // Without symlink_status a link left in place would pass, because the file it leads to is a
    // regular file itself.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(config + "/autostart/sooth-notify.desktop")));
}

TEST_F(Installed, NotifyEnableReplacesTheOtherWayAndStatusSaysWhichIsOn) {
    testing_support::TempDir home;
    const std::string config = home.file("config");
    int status = 0;
    auto notify = [&](const std::string& args) {
        return run("cd / && XDG_CONFIG_HOME=" + config + " " + bin() + " notify " + args + " 2>&1", status);
    };
    // Asked before anything is turned on, because the check that a look creates nothing needs a
    // folder that does not exist yet.
    std::string said = notify("--status");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "sooth: the daily notification is off (sooth notify --enable turns it on)\n");
    EXPECT_FALSE(std::filesystem::exists(config)) << "a look made the configuration folder";

    // Each row starts from the state the row before it left, so the order is part of the test. The
    // eight rows make all six changes between off, timer and autostart, and repeat each --enable
    // once. A row moved or removed can lose one of those changes.
    const std::pair<const char*, const char*> steps[] = {
        {"--enable --via timer", "timer"},         {"--enable --via timer", "timer"},
        {"--enable --via autostart", "autostart"}, {"--enable --via autostart", "autostart"},
        {"--enable --via timer", "timer"},         {"--disable", "off"},
        {"--enable --via autostart", "autostart"}, {"--disable", "off"},
    };
    std::string before = "off";
    for (const auto& [args, after] : steps) {
        SCOPED_TRACE(std::string(args) + " after " + before);
        said = notify(args);
        ASSERT_EQ(status, 0) << said;
        // Judged by the files on disk, independently of what the program says about them.
        EXPECT_EQ(scheduleState(config, prefix_->path()), after);
        // Leaving the other way is said, as every change is.
        if (before != after && before != "off" && std::string(after) != "off") {
            EXPECT_NE(said.find("removed "), std::string::npos) << said;
        }
        std::string state = notify("--status");
        EXPECT_EQ(status, 0);
        if (std::string(after) == "timer") {
            // rfind with position 0 matches only at the very start. The expected text stops after
            // "20" because the rest of the next date depends on the day the test runs.
            EXPECT_EQ(state.rfind("sooth: the daily notification is on by the systemd user timer, daily at 09:00: "
                                  "the next one 20",
                                  0),
                      0u)
                << state;
        } else if (std::string(after) == "autostart") {
            EXPECT_NE(state.find("on by the autostart entry"), std::string::npos) << state;
        } else {
            EXPECT_NE(state.find("is off"), std::string::npos) << state;
        }
        // Kept for the next row, where it decides whether a removal has to be announced.
        before = after;
    }
}

// Two runs at once each hold the schedule's lock in turn: both end with status 0 and the state
// is whole, one way or the other. Before the lock a pair could fail with "File exists" or
// "cannot remove: Success", or leave half a timer.
TEST_F(Installed, NotifyRunsAtTheSameTimeAllSucceedAndLeaveAWholeState) {
    // Two commands to run at once, and the states they may end in. Where the order decides the
    // result, ends lists both outcomes.
    struct Pair {
        const char* first;
        const char* second;
        const char* start;  // the state each round starts from: the flags that make it, or "" for the last
        std::vector<std::string> ends;
    } pairs[] = {
        {"--enable --via timer", "--enable --via timer", "", {"timer"}},
        {"--enable --via autostart", "--enable --via autostart", "", {"autostart"}},
        {"--enable --via timer", "--enable --via autostart", "", {"timer", "autostart"}},
        {"--disable", "--disable", "--enable --via timer", {"off"}},
        {"--enable --via timer", "--disable", "--enable --via autostart", {"timer", "off"}},
        {"--enable --via autostart", "--disable", "--enable --via timer", {"autostart", "off"}},
    };
    auto command = [&](const std::string& config, const std::string& flags) {
        // The flags become separate arguments: "--enable --via timer" gives notify, --enable,
        // --via, timer. They must be parted by single spaces, as a double one would add an empty
        // argument.
        testing_support::Command c{bin(), {"notify"}, {"XDG_CONFIG_HOME=" + config}, "", "/", 60};
        for (std::size_t at = 0; at < flags.size();) {
            std::size_t end = flags.find(' ', at);
            // The last word has no space after it, so its end is the end of the text. The step
            // past it then ends the loop.
            if (end == std::string::npos) end = flags.size();
            c.args.push_back(flags.substr(at, end - at));
            at = end + 1;
        }
        return c;
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.first) + " beside " + p.second);
        testing_support::TempDir home;
        const std::string config = home.file("config");
        // Whether two runs really meet is up to the scheduler, so one round proves little. The
        // folder is shared by the rounds of a pair: without a start state, each round goes on from
        // what the last one left.
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // Puts the other state back before each round, so that --disable has something to
            // remove and --enable something to replace. Otherwise later rounds would start from
            // whatever the race left.
            if (*p.start) {
                testing_support::Outcome o = testing_support::run(command(config, p.start));
                ASSERT_EQ(o.status, 0) << o.describe();
            }
            std::vector<testing_support::Outcome> both =
                testing_support::runTogether({command(config, p.first), command(config, p.second)});
            for (const testing_support::Outcome& o : both) {
                // Checked before the status, which means something only for a run that ended by
                // itself.
                ASSERT_TRUE(o.exited) << o.describe();
                ASSERT_EQ(o.status, 0) << o.describe();
            }
            std::string state = scheduleState(config, prefix_->path());
            // For --enable --via timer beside --disable, "timer" and "off" both pass, depending on
            // which came last. A text such as "half: 2 of the timer's files..." is in no list and
            // fails.
            ASSERT_NE(std::find(p.ends.begin(), p.ends.end(), state), p.ends.end()) << state;
        }
    }
}

TEST_F(Installed, TheHouseAdOffersWhatIsNotOnYetAndItsButtonTurnsItOn) {
    namespace fs = std::filesystem;
    // The three starts share this folder, so each one sees what the button of the one before
    // turned on.
    testing_support::TempDir home;
    const std::string config = home.file("config");
    int status = 0;
    // The ad shows from frame 120 on; Tab reaches its first button, Enter presses it. Leak checks
    // are off as for every drawing run: the saved card leaves Fontconfig's caches to the end.
    auto start = [&] {
        // HOME and the XDG folders point into the test's own folder, and the offscreen driver
        // needs no display. Options already in ASAN_OPTIONS are kept: "a=1" becomes
        // "a=1:detect_leaks=0", and an empty value gives "detect_leaks=0" without a stray colon.
        // Both keys come after the ad is up and before the 140 frames end.
        return run(
            "cd / && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=offscreen HOME=" +
                home.path() + " XDG_CONFIG_HOME=" + config + " XDG_DATA_HOME=" + home.file("data") + " " + bin() +
                " --headless --scene story --lang de --ad-ready-at 2 --frames 140 --input "
                "key@130:tab,key@131:enter 2>&1",
            status);
    };
    // First the morning notification, turned on as sooth notify --enable turns it on.
    std::string said = start();
    ASSERT_EQ(status, 0) << said;
    EXPECT_NE(said.find("ad.close open"), std::string::npos) << said;
    // Either way counts, because which of the two gets used is not fixed by this test.
    EXPECT_TRUE(fs::exists(config + "/autostart/sooth-notify.desktop") ||
                fs::is_symlink(config + "/systemd/user/timers.target.wants/sooth-notify.timer"))
        << said;
    // Then the share card, never the notification again: the button saves the day's card.
    said = start();
    ASSERT_EQ(status, 0) << said;
    // The card goes to Pictures under the test's HOME. Only the beginning of the file's name is
    // compared.
    EXPECT_NE(said.find("card.save " + home.file("Pictures/sooth-")), std::string::npos) << said;
    // Everything on: a tip without a button, so Tab goes to the close button.
    said = start();
    ASSERT_EQ(status, 0) << said;
    // The same two keys now press another button, so the output must tell of the close button and
    // of no card saved.
    EXPECT_NE(said.find("ad.close button"), std::string::npos) << said;
    EXPECT_EQ(said.find("card.save"), std::string::npos) << said;
}

}  // namespace

#endif
