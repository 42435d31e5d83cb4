// Turning the daily notification on and off for the user: the systemd user timer's links, or
// the XDG autostart entry on desktops without systemd. Both ship switched off.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runner {

enum class NotifyVia { Timer, Autostart };

// Where the installed files are and where the user's links go.
struct NotifySchedulePlaces {
    std::string unitDir;        // the installed sooth-notify.timer and .service
    std::string autostartFile;  // the installed autostart entry
    std::string configHome;     // $XDG_CONFIG_HOME or ~/.config
};

// The places of an installation whose data folder is dataRoot (PREFIX/share/sooth).
NotifySchedulePlaces installedNotifyPlaces(const std::string& dataRoot, const std::string& configHome);

// The timer when this session runs a systemd user manager, else the autostart entry.
NotifyVia defaultNotifyVia();

// Every change below holds one lock, a file lock in the configuration folder, so that runs at the
// same time each see a whole state and leave one.

// Writes the user's links (and the timer's time, HH:MM, as a drop-in) or the autostart file, and
// removes the other way if it was enabled: one way at most is ever on. Returns one line for each
// thing done. Throws std::runtime_error with one line on failure.
std::vector<std::string> enableNotifications(const NotifySchedulePlaces& places, NotifyVia via,
                                             const std::string& time);
// Removes whatever enableNotifications may have written; one line for each thing removed.
std::vector<std::string> disableNotifications(const NotifySchedulePlaces& places);

// Which way is enabled, and the timer's time (HH:MM) when it is the timer.
struct NotifyState {
    std::optional<NotifyVia> via;
    std::string time;
};
NotifyState readNotifyState(const NotifySchedulePlaces& places);

}  // namespace runner
