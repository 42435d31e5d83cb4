// Draws or reads the day as `sooth today` does and hands its sentence to the desktop's
// notification service; "Open" on the notification starts the window.
#include "notify.h"

#include <glib.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "day_view.h"
#include "desktop_notification.h"
#include "flag_values.h"
#include "notify_schedule.h"
#include "paths.h"
#include "platform/errors.h"
#include "platform/screens.h"
#include "platform/settings.h"
#include "report.h"
#include "subcommand_flags.h"

using namespace platform;

namespace {

const char* kAppName = "Sooth";
const char* kAppIcon = "sooth";  // the icon theme name the package installs
const char* kDesktopEntry = "sooth";
const char* kOpenLabel = "Open";
// How long a started notification waits for "Open": a timer's job should end on its own.
constexpr int kDefaultWaitSeconds = 300;
constexpr int kLongestWaitSeconds = 86400;

// readlink writes no terminating zero, so one byte of the buffer is held back for it. If the link
// cannot be read, the bare program name is used.
std::string selfExecutable() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "sooth";
    buf[n] = 0;
    return buf;
}

// Starts the window on the same screen, store, settings and language, detached from us.
void openWindow(const DayRequest& r) {
    std::vector<std::string> args = {selfExecutable()};
    // Only flags with a value are passed on, so the new process applies its own defaults for the
    // rest. The first pair spells out its type so that the list's type can be deduced; the pairs
    // refer to the strings in r without copying them.
    for (const auto& [flag, value] : {std::pair<const char*, const std::string&>{"--scene", r.scene},
                                      {"--lang", r.lang},
                                      {"--prefs", r.prefs},
                                      {"--config", r.config}})
        if (!value.empty()) args.insert(args.end(), {flag, value});
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn call.
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    // g_spawn_async finds the end of the arguments by this null.
    argv.push_back(nullptr);
    GError* error = nullptr;
    // With the default flags GLib reaps the child itself, so nothing here waits for the window. A
    // failed start is only a warning: the notification was already shown, and runNotify still
    // returns 0.
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        PrintWarning(std::string("cannot start the window: ") + error->message);
        g_error_free(error);
    }
}

// Settings are read only for enabling, which needs notifyTime. Disabling skips them, so a settings
// file that does not load cannot stop the schedule from being removed.
int enableOrDisable(bool enable, const std::string& via, const DayRequest& r) {
    std::string dataRoot = DataRootBesideExecutable();
    NotifySchedulePlaces places = InstalledNotifyPlaces(dataRoot, ConfigHome());
    std::vector<std::string> done;
    if (enable) {
        Settings settings = Settings::load(SettingsPath(r.config, dataRoot), installedScreens(dataRoot));
        // The flag's check lets through only "timer" and "autostart", so a value that is neither
        // empty nor "timer" means autostart.
        NotifyVia how = via.empty() ? DefaultNotifyVia() : via == "timer" ? NotifyVia::Timer : NotifyVia::Autostart;
        done = EnableNotifications(places, how, settings.notifyTime);
    } else {
        done = DisableNotifications(places);
    }
    for (const std::string& line : done) std::printf("sooth: %s\n", line.c_str());
    return 0;
}

}  // namespace

// Returns 0 once the notification is sent or the schedule changed, 1 when the service is missing
// or refuses, and Fail's status when loading or an argument fails.
int runNotify(int argc, char** argv, const std::function<std::string()>& preferredLocale) {
    CLI::App cli{"Show the day's prediction as a desktop notification (the same one the window shows today).",
                 "sooth notify"};
    DayRequest r;
    std::string via;
    int wait = kDefaultWaitSeconds;
    bool enable = false, disable = false;
    AddDayRequestFlags(cli, r);
    cli.add_option("--wait", wait, "Seconds to wait for \"Open\" on the notification, 0 not to wait (default 300)")
        ->transform(WholeNumber())
        ->check(CLI::Range(0, kLongestWaitSeconds).description(""));
    auto* on = cli.add_flag("--enable", enable,
                            "Send the notification every day: link the systemd user timer (at the settings' "
                            "notify.time, default 09:00), or without systemd write the autostart entry");
    auto* off = cli.add_flag("--disable", disable, "Remove the timer's links and the autostart entry again");
    on->excludes(off);
    cli.add_option("--via", via, "With --enable: timer or autostart (default: timer where systemd runs the session)")
        ->check(CLI::IsMember({"timer", "autostart"}).description(""))
        ->needs(on);
    if (std::optional<int> status = ParseSubcommandFlags(cli, argc, argv)) return *status;
    try {
        // Handled before connecting, so the schedule can be changed without a session bus or
        // notification service.
        if (enable || disable) return enableOrDisable(enable, via, r);
        // The service is found before the day is read, so that without one nothing changes.
        std::string why;
        std::optional<NotificationService> service = NotificationService::connect(why);
        if (!service) {
            PrintWarning(why);
            return 1;
        }
        // This may draw the day and store it before anything is sent. If send then fails, the
        // record is already there, and a later run on the same day restores it.
        DayTexts day = ReadDay(r, preferredLocale);
        // The fields are filled by position: title, body, icon, desktop entry, action label. The
        // prediction goes in as it is, since send makes it valid UTF-8 and escapes markup where
        // the service reads it.
        if (!service->send({kAppName, day.prediction, kAppIcon, kDesktopEntry, kOpenLabel}, why)) {
            PrintWarning(why);
            return 1;
        }
        // A dismissal, a timeout and a wait of 0 all give false, and the command still ends with
        // 0.
        if (service->waitForAction(wait)) openWindow(r);
        return 0;
    } catch (const LoadError& e) {
        return Fail(e.what());
    } catch (const std::invalid_argument& e) {
        return Fail(e.what());
    } catch (const std::runtime_error& e) {
        // std::invalid_argument is a std::logic_error, not a std::runtime_error, so this handler
        // would miss it and the one above is needed.
        return Fail(e.what());
    }
}
