// Draws or reads the day as `sooth today` does and hands its sentence to the desktop's
// notification service; "Open" on the notification starts the window.
#include "notify.h"

#include <glib.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "day_view.h"
#include "desktop_notification.h"
#include "flag_values.h"
#include "notify_schedule.h"
#include "overlays.h"
#include "paths.h"
#include "platform/errors.h"
#include "platform/screens.h"
#include "platform/settings.h"
#include "report.h"
#include "subcommand_flags.h"

namespace runner {

using namespace platform;

namespace {

const char* kAppName = "Sooth";
const char* kAppIcon = "sooth";  // the icon theme name the package installs
const char* kDesktopEntry = "sooth";
// The action's words in the notification's language, English where the table has none.
const char* kOpenTable = "/interface/open.txt";
const char* kOpenLabel = "Open";
// From a terminal the notification is sent and the command ends; the timer's service and the
// autostart entry ask for a wait (--wait 300), so that "Open" has someone to answer it.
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
    for (const auto& [flag, value] : {std::pair<const char*, const std::string&>{"--scene", r.scene},
                                      {"--lang", r.lang},
                                      {"--prefs", r.prefs},
                                      {"--config", r.config}})
        if (!value.empty()) args.insert(args.end(), {flag, value});
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        printWarning(std::string("cannot start the window: ") + error->message);
        g_error_free(error);
    }
}

// Today's or tomorrow's date and the time HH:MM, whichever comes first from now.
std::string nextAt(const std::string& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::tm at = local;
    at.tm_hour = std::stoi(time.substr(0, 2));
    at.tm_min = std::stoi(time.substr(3, 2));
    at.tm_sec = 0;
    if (std::mktime(&at) <= now) ++at.tm_mday;
    std::mktime(&at);  // normalises the day after the month's last
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &at);
    return text;
}

int printStatus() {
    NotifyState state = readNotifyState(installedNotifyPlaces(dataRootBesideExecutable(), configHome()));
    if (!state.via)
        std::puts("sooth: the daily notification is off (sooth notify --enable turns it on)");
    else if (*state.via == NotifyVia::Autostart)
        std::puts("sooth: the daily notification is on by the autostart entry: the next one comes at the next login");
    else if (state.time.empty())
        std::puts("sooth: the daily notification is on by the systemd user timer, at a time of its own");
    else
        std::printf("sooth: the daily notification is on by the systemd user timer, daily at %s: the next one %s\n",
                    state.time.c_str(), nextAt(state.time).c_str());
    return 0;
}

void printDone(const std::vector<std::string>& done) {
    for (const std::string& line : done) std::printf("sooth: %s\n", line.c_str());
}

}  // namespace

std::vector<std::string> enableDailyNotification(const std::string& configFlag, std::optional<NotifyVia> via) {
    std::string dataRoot = dataRootBesideExecutable();
    Settings settings = loadSettings(configFlag, dataRoot);
    return enableNotifications(installedNotifyPlaces(dataRoot, configHome()), via.value_or(defaultNotifyVia()),
                               settings.notifyTime);
}

int runNotify(int argc, char** argv, const std::function<std::string()>& preferredLocale) {
    CLI::App cli{"Show the day's prediction as a desktop notification: the one the window shows.", "sooth notify"};
    DayRequest r;
    std::string via;
    int wait = 0;
    bool enable = false, disable = false, askStatus = false;
    addDayRequestFlags(cli, r);
    addReadFlag(cli, "--wait", wholeNumber(0, kLongestWaitSeconds), wait,
                "Offer \"Open\" on the notification and wait up to SECONDS for it (default 0: send and end)")
        ->type_name("SECONDS");
    auto* on = cli.add_flag("--enable", enable,
                            "Send the notification every day: link the systemd user timer (at the settings' "
                            "notify.time, default 09:00), or without systemd write the autostart entry");
    auto* off = cli.add_flag("--disable", disable, "Remove the timer's links and the autostart entry again");
    auto* ask = cli.add_flag("--status", askStatus, "Say which way is enabled and when the next one comes");
    on->excludes(off, ask);
    off->excludes(ask);
    cli.add_option("--via", via, "With --enable: timer or autostart (default: timer where systemd runs the session)")
        ->type_name("HOW")
        ->check(CLI::IsMember({"timer", "autostart"}).description(""))
        ->needs(on);
    cli.footer(
        "Exit status: 0 when sent (or the change made); 1 with no session bus or no\n"
        "notification service, or a fault that is not the input's; 2 for bad arguments\n"
        "or settings. Each fault is one line on standard error.\n");
    if (std::optional<int> status = parseSubcommandFlags(cli, argc, argv)) return *status;
    try {
        if (askStatus) return printStatus();
        if (enable) {
            printDone(enableDailyNotification(
                r.config,
                via.empty() ? std::nullopt : std::optional(via == "timer" ? NotifyVia::Timer : NotifyVia::Autostart)));
            return 0;
        }
        if (disable) {
            printDone(disableNotifications(installedNotifyPlaces(dataRootBesideExecutable(), configHome())));
            return 0;
        }
        // The service is found before the day is read, so that without one nothing changes.
        std::string why;
        std::optional<NotificationService> service = NotificationService::connect(why);
        if (!service) {
            printWarning(why);
            return 1;
        }
        DayTexts day = readDay(r, preferredLocale);
        // "Open" only where someone waits to answer it: a button that does nothing is not offered.
        std::string open;
        if (wait > 0) {
            std::string scenePath;
            open = ScreenNote::wordsFor(ScreenNote::readTable(dataRootBesideExecutable() + kOpenTable),
                                        dayEngineOptions(r, preferredLocale, scenePath).language, kOpenLabel);
        }
        if (!service->send({kAppName, day.prediction, kAppIcon, kDesktopEntry, open}, why)) {
            printWarning(why);
            return 1;
        }
        if (wait > 0 && service->waitForAction(wait)) openWindow(r);
        return 0;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    } catch (const std::runtime_error& e) {
        return fail(e.what());
    }
}

}  // namespace runner
