// `sooth notify` on a private session bus with a stand-in notification service, and without one.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs_store.h"
#include "support/harness/switches.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Runs a shell command with the user's settings kept out; returns its status and standard output.
testing_support::Outcome shell(const std::string& command) {
    return testing_support::shell("export XDG_CONFIG_HOME=/nonexistent/sooth-test-config; " + command, 120);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string kSooth = SOOTH_BIN;

// A private session bus with the notification-daemon stand-in of python3-dbusmock on it, which
// logs every call; the stand-in reads no markup, so the body arrives as it was sent.
// `gdbus wait` returns once the stand-in owns its name.
std::string onPrivateBus(const std::string& log, const std::string& command) {
    return "dbus-run-session -- sh -c '"
           "/usr/bin/python3 -m dbusmock --template notification_daemon "
           "-p \"{\\\"capabilities\\\": \\\"body actions icon-static\\\"}\" -l " +
           log +
           " >/dev/null 2>&1 & mock=$!; "
           "gdbus wait --session --timeout 30 org.freedesktop.Notifications && " +
           command +
           "; rc=$?; "
           "kill $mock; exit $rc' 2>/dev/null";
}

// From a terminal it sends and ends at once with status 0 (it used to wait 300 s for an answer);
// with nobody waiting there is no "Open" button to press in vain.
TEST(Notify, SendsOneNotificationWithTheDaysSentenceAndTheIconAndEndsAtOnce) {
    testing_support::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3"), log = dir.file("calls.log");
    for (const char* scene : {"ball", "story"}) {
        SCOPED_TRACE(scene);
        std::filesystem::remove(log);
        const std::string day = std::string(" --scene ") + scene + " --lang en --today 2026-05-0" +
                                (scene == std::string("ball") ? "4" : "5") + " --prefs " + prefs;
        testing_support::Outcome sent = shell(onPrivateBus(log, "timeout 5 " + kSooth + " notify" + day));
        ASSERT_EQ(sent.status, 0);

        // The day it sent is the day `sooth today` shows (now as a repeat).
        testing_support::Outcome today = shell(kSooth + " today --json" + day);
        ASSERT_EQ(today.status, 0);
        std::string sentence = nlohmann::json::parse(today.out)["prediction"];
        ASSERT_FALSE(sentence.empty());

        std::vector<std::string> notifies;
        for (const std::string& line : linesOf(readFile(log)))
            if (line.find(" Notify ") != std::string::npos) notifies.push_back(line);
        ASSERT_EQ(notifies.size(), 1u) << readFile(log);
        EXPECT_NE(notifies[0].find(R"(Notify "Sooth" 0 "sooth" "Sooth" ")" + sentence + R"(" [])"), std::string::npos)
            << notifies[0];
        EXPECT_NE(notifies[0].find(R"("desktop-entry": "sooth")"), std::string::npos) << notifies[0];
    }
}

// The morning's notification draws the day, but the window's first start that day still shows
// the first view, with the sentence that was sent; the next start shows the repeat view.
TEST(Notify, TheWindowsFirstStartAfterTheNotificationShowsTheFirstView) {
    testing_support::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3"), log = dir.file("calls.log");
    testing_support::Outcome sent = shell(onPrivateBus(
        log, "timeout 5 " + kSooth + " notify --scene ball --lang en --today 2026-05-04 --prefs " + prefs));
    ASSERT_EQ(sent.status, 0);
    std::vector<std::string> dates;
    for (const char* dump : {"first.json", "second.json"}) {
        testing_support::Outcome o = testing_support::runSooth(
            {"--headless", "--scene", "ball", "--lang", "en", "--today", "2026-05-04", "--ad-ready-at", "never",
             "--frames", "2", "--prefs", prefs, "--dump", "1:" + dir.file(dump)});
        ASSERT_EQ(o.status, 0) << o.describe();
        dates.push_back(testing_support::dumpedText(dir.file(dump), "DATE"));
        EXPECT_NE(readFile(log).find(testing_support::dumpedText(dir.file(dump), "create")), std::string::npos);
    }
    EXPECT_EQ(dates,
              (std::vector<std::string>{"Today 04.05.2026. On this day the stars say:",
                                        "You already know the prediction for today 04.05.2026. It was like this:"}));
}

// A stored sentence that is not UTF-8 is sent with U+FFFD in place of the bad bytes, as JSON shows
// it; GLib refused the bytes before (a critical warning, and the service got no sentence).
TEST(Notify, ASentenceThatIsNotUtf8IsSentWithReplacementCharacters) {
    testing_support::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3"), log = dir.file("calls.log"), err = dir.file("stderr");
    const std::string day = " --scene ball --lang en --today 2026-05-04 --prefs " + prefs;
    ASSERT_EQ(shell(kSooth + " today" + day + " >/dev/null").status, 0);
    platform::openPreferences(prefs, [](const std::string&) {})->setString("Text", "Ok\xff!");

    testing_support::Outcome sent = shell(onPrivateBus(log, kSooth + " notify --wait 0" + day + " 2>" + err));
    ASSERT_EQ(sent.status, 0);
    EXPECT_EQ(readFile(err), "");
    std::vector<std::string> notifies;
    for (const std::string& line : linesOf(readFile(log)))
        if (line.find(" Notify ") != std::string::npos) notifies.push_back(line);
    ASSERT_EQ(notifies.size(), 1u) << readFile(log);
    EXPECT_NE(notifies[0].find("\"Sooth\" \"Ok\xEF\xBF\xBD!\""), std::string::npos) << notifies[0];
}

TEST(Notify, WithoutABusOrAServiceSaysSoInOneLineExitsOneAndLeavesTheStoreAlone) {
    testing_support::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3"), err = dir.file("stderr");
    const std::string notify = kSooth + " notify --prefs " + prefs + " 2>" + err + " >/dev/null";
    const std::string cases[] = {
        // no session bus at all
        "env DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus") + " " + notify,
        // a bus, but nothing on it that shows notifications
        "dbus-run-session -- sh -c '" + notify + "' 2>/dev/null",
    };
    for (const std::string& command : cases) {
        SCOPED_TRACE(command);
        testing_support::Outcome r = shell(command);
        EXPECT_EQ(r.status, 1);
        std::vector<std::string> lines = linesOf(readFile(err));
        ASSERT_EQ(lines.size(), 1u) << readFile(err);
        EXPECT_EQ(lines[0].rfind("sooth: warning: ", 0), 0u) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(prefs)) << "the store was touched";
    }
}

// The stand-in says what the person did through dbusmock's EmitSignal: "Open" chosen, or the
// notification closed. The window that "Open" starts draws one frame and ends.
std::string answeredOnPrivateBus(const testing_support::TempDir& dir, const std::string& notify,
                                 const std::string& answer) {
    const std::string log = dir.file("calls.log"), script = dir.file("answer.sh");
    std::ofstream(script)
        << "/usr/bin/python3 -m dbusmock --template notification_daemon -l " << log << " >/dev/null 2>&1 & mock=$!\n"
        << "gdbus wait --session --timeout 30 org.freedesktop.Notifications || exit 90\n"
        << harness::kFirstFrameOnly << "=1 SDL_VIDEODRIVER=offscreen HOME=" << dir.path()
        << " XDG_STATE_HOME=" << dir.file("state") << " XDG_CACHE_HOME=" << dir.file("cache") << " " << notify
        << " & n=$!\n"
        << "i=0; while ! grep -q ' Notify ' " << log
        << " 2>/dev/null; do i=$((i+1)); [ $i -gt 600 ] && exit 91; sleep 0.05; done\n"
        << "gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications "
        << answer << " >/dev/null || exit 92\n"
        << "wait $n; rc=$?; kill $mock; exit $rc\n";
    return "dbus-run-session -- sh " + script + " 2>/dev/null";
}

TEST(Notify, OpenStartsTheWindowAndClosingTheNotificationEndsTheWait) {
    struct Case {
        const char* name;
        std::string answer;
        bool opens;
    } cases[] = {
        {"Open",
         "--method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.Notifications ActionInvoked us "
         "\"[<uint32 1>, <'open'>]\"",
         true},
        {"closed", "--method org.freedesktop.Notifications.CloseNotification 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const std::string prefs = dir.file("prefs.sqlite3");
        // Waits far longer than the test takes: only the answer ends it.
        testing_support::Outcome r = shell(answeredOnPrivateBus(
            dir, testing_support::harnessBin() + " notify --wait 600 --scene ball --lang en --prefs " + prefs,
            c.answer));
        ASSERT_EQ(r.status, 0);
        // The one who waits offers the action, in the notification's language.
        EXPECT_NE(readFile(dir.file("calls.log")).find(R"(["open", "Open"])"), std::string::npos);
        if (!c.opens) continue;
        // sooth notify leaves the start count alone; the window it started counts its start. It
        // runs on its own, so the test waits for its one frame (a bounded wait, not a timing).
        int perviy = 0;
        for (int i = 0; i < 400 && perviy == 0; ++i) {
            perviy = platform::openPreferences(prefs, [](const std::string&) {})->getInt("Perviy");
            if (perviy == 0) usleep(50000);
        }
        EXPECT_EQ(perviy, 1) << "the window did not start";
    }
}

TEST(Notify, OffersOpenInTheNotificationsLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"ru", "Открыть"}, {"zh", "打开"}, {"ar", "فتح"}};
    for (const auto& [lang, open] : cases) {
        SCOPED_TRACE(lang);
        testing_support::TempDir dir;
        testing_support::Outcome r =
            shell(answeredOnPrivateBus(dir,
                                       testing_support::harnessBin() + " notify --wait 600 --scene story --lang " +
                                           lang + " --prefs " + dir.file("prefs.sqlite3"),
                                       "--method org.freedesktop.Notifications.CloseNotification 1"));
        ASSERT_EQ(r.status, 0);
        EXPECT_NE(readFile(dir.file("calls.log")).find(std::string(R"(["open", ")") + open + "\"]"), std::string::npos)
            << readFile(dir.file("calls.log"));
    }
}

TEST(Notify, BadFlagsAreOneLineAndStatusTwoBeforeTheBusIsAsked) {
    testing_support::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite3"), err = dir.file("stderr");
    // Number flags take decimal digits only: "0x10" and " 5" were accepted before.
    for (const std::string flags : {"--today 2026-02-30", "--today tomorrow", "--lang 'f r'", "--wait -1",
                                    "--wait 0x10", "--wait ' 5'", "--wait 86401", "--wait 0x10 --enable"}) {
        SCOPED_TRACE(flags);
        // No bus at all: a bad flag still says what is wrong with it.
        testing_support::Outcome r =
            shell("env DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.file("no-bus") + " " + kSooth + " notify " + flags +
                  " --prefs " + prefs + " 2>" + err + " >/dev/null");
        EXPECT_EQ(r.status, 2);
        std::vector<std::string> lines = linesOf(readFile(err));
        ASSERT_EQ(lines.size(), 1u) << readFile(err);
        EXPECT_NE(lines[0].find(flags.substr(0, flags.find(' '))), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(prefs));
    }
}

}  // namespace

#endif
