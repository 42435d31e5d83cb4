// The user's side of the notification schedule: links under ~/.config/systemd/user, or a copy
// of the autostart entry under ~/.config/autostart.
#include "notify_schedule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/replacing_file.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

const char* kTimer = "sooth-notify.timer";
const char* kService = "sooth-notify.service";
const char* kAutostart = "sooth-notify.desktop";

std::string userUnits(const NotifySchedulePlaces& p) { return p.configHome + "/systemd/user"; }
std::string wantsLink(const NotifySchedulePlaces& p) { return userUnits(p) + "/timers.target.wants/" + kTimer; }
std::string timeDropIn(const NotifySchedulePlaces& p) { return userUnits(p) + "/" + kTimer + ".d/sooth-time.conf"; }
std::string userAutostart(const NotifySchedulePlaces& p) { return p.configHome + "/autostart/" + kAutostart; }

void requireInstalled(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw std::runtime_error(file + ": not installed (sooth notify --enable needs an installed sooth)");
}

void makeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error(dir.string() + ": cannot create folder: " + ec.message());
}

// Points link at target, replacing an older link of the same name.
void link(const std::string& target, const std::string& link) {
    makeFolder(fs::path(link).parent_path());
    std::error_code ec;
    if (fs::is_symlink(link, ec)) fs::remove(link, ec);
    fs::create_symlink(target, link, ec);
    if (ec) throw std::runtime_error(link + ": cannot create link: " + ec.message());
}

void writeFile(const std::string& path, const std::string& text) {
    makeFolder(fs::path(path).parent_path());
    platform::replaceFile(path, text);
}

// Holds the schedule's lock, ~/.config/sooth-notify.lock, while it lives: exclusive for a change,
// shared for a look. The file itself stays; only the lock on it matters.
class ScheduleLock {
public:
    ScheduleLock(const NotifySchedulePlaces& p, int how) {
        makeFolder(p.configHome);
        const std::string file = p.configHome + "/sooth-notify.lock";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) throw std::runtime_error(file + ": cannot open lock: " + std::strerror(errno));
        while (::flock(fd_, how) != 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd_);
            throw std::runtime_error(file + ": cannot lock: " + std::strerror(err));
        }
    }
    ~ScheduleLock() { ::close(fd_); }  // closing releases the lock
    ScheduleLock(const ScheduleLock&) = delete;
    ScheduleLock& operator=(const ScheduleLock&) = delete;

private:
    int fd_ = -1;
};

// Removes what enabling `way` writes; one line for each thing removed. The unit names are only
// ever links of ours; a real unit file of that name is the user's.
std::vector<std::string> removeWay(const NotifySchedulePlaces& places, NotifyVia way) {
    std::vector<std::pair<std::string, bool>> ours;  // path, is a link
    if (way == NotifyVia::Timer)
        ours = {{wantsLink(places), true},
                {userUnits(places) + "/" + kTimer, true},
                {userUnits(places) + "/" + kService, true},
                {timeDropIn(places), false}};
    else
        ours = {{userAutostart(places), false}};
    std::vector<std::string> done;
    for (const auto& [f, isLink] : ours) {
        std::error_code ec;
        if (isLink ? !fs::is_symlink(f, ec) : !fs::is_regular_file(f, ec)) continue;
        if (!fs::remove(f, ec) && ec) throw std::runtime_error(f + ": cannot remove: " + ec.message());
        done.push_back("removed " + f);
    }
    if (way == NotifyVia::Timer) {
        std::error_code ec;
        fs::remove(fs::path(timeDropIn(places)).parent_path(), ec);  // only if now empty
    }
    return done;
}

}  // namespace

NotifySchedulePlaces installedNotifyPlaces(const std::string& dataRoot, const std::string& configHome) {
    fs::path share = fs::path(dataRoot).parent_path();
    return {(share / "systemd" / "user").string(), dataRoot + "/autostart/" + kAutostart, configHome};
}

NotifyVia defaultNotifyVia() {
    // systemd's own test for "booted with systemd"; a user manager then runs the session.
    std::error_code ec;
    return fs::is_directory("/run/systemd/system", ec) ? NotifyVia::Timer : NotifyVia::Autostart;
}

std::vector<std::string> enableNotifications(const NotifySchedulePlaces& places, NotifyVia via,
                                             const std::string& time) {
    ScheduleLock lock(places, LOCK_EX);
    std::vector<std::string> done =
        removeWay(places, via == NotifyVia::Autostart ? NotifyVia::Timer : NotifyVia::Autostart);
    if (via == NotifyVia::Autostart) {
        requireInstalled(places.autostartFile);
        std::ifstream in(places.autostartFile, std::ios::binary);
        std::string entry{std::istreambuf_iterator<char>(in), {}};
        if (!in.good() && !in.eof()) throw std::runtime_error(places.autostartFile + ": cannot read file");
        writeFile(userAutostart(places), entry);
        done.push_back("wrote " + userAutostart(places) + ": the notification comes at every login");
        return done;
    }
    const std::string timer = places.unitDir + "/" + kTimer, service = places.unitDir + "/" + kService;
    requireInstalled(timer);
    requireInstalled(service);
    // Linked into the user's unit folder, so that an installation outside systemd's search path
    // (any prefix) is found as well.
    link(timer, userUnits(places) + "/" + kTimer);
    link(service, userUnits(places) + "/" + kService);
    done.push_back("linked " + userUnits(places) + "/" + kTimer + " and " + kService + " to " + places.unitDir);
    link(timer, wantsLink(places));
    done.push_back("linked " + wantsLink(places) + ": the timer starts with the session");
    // An empty OnCalendar= clears the shipped time before the settings' one is added.
    writeFile(timeDropIn(places),
              "# Written by sooth notify --enable from the settings' notify.time.\n"
              "[Timer]\nOnCalendar=\nOnCalendar=*-*-* " +
                  time + ":00\n");
    done.push_back("wrote " + timeDropIn(places) + ": daily at " + time);
    done.emplace_back(
        "run systemctl --user daemon-reload && systemctl --user start sooth-notify.timer to start it now");
    return done;
}

std::vector<std::string> disableNotifications(const NotifySchedulePlaces& places) {
    ScheduleLock lock(places, LOCK_EX);
    std::vector<std::string> done = removeWay(places, NotifyVia::Timer);
    for (std::string& line : removeWay(places, NotifyVia::Autostart)) done.push_back(std::move(line));
    if (done.empty()) done.emplace_back("the daily notification was not enabled; nothing to remove");
    return done;
}

NotifyState readNotifyState(const NotifySchedulePlaces& places) {
    NotifyState state;
    std::error_code ec;
    if (!fs::is_directory(places.configHome, ec)) return state;  // nothing enabled, nothing to make
    ScheduleLock lock(places, LOCK_SH);
    if (fs::is_symlink(wantsLink(places), ec)) {
        state.via = NotifyVia::Timer;
        std::ifstream in(timeDropIn(places));
        std::stringstream text;
        text << in.rdbuf();
        std::smatch m;
        const std::string dropIn = text.str();
        if (std::regex_search(dropIn, m, std::regex(R"(OnCalendar=\*-\*-\* (\d\d:\d\d):00)"))) state.time = m[1];
    } else if (fs::is_regular_file(userAutostart(places), ec)) {
        state.via = NotifyVia::Autostart;
    }
    return state;
}

}  // namespace runner
