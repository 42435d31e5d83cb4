// The pictures folder by the XDG user-dirs rules (GLib reads user-dirs.dirs as xdg-user-dir
// does), and the card written there under the day's date: the same name all day, so a second
// Ctrl+S that day writes the same file again.
#include "card_saver.h"

#include <glib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/engine.h"
#include "report.h"

namespace runner {

using namespace platform;

std::string picturesFolder() {
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); dir && dir[0] == '/') return dir;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        throw std::invalid_argument("no pictures folder: HOME is unset or not an absolute path");
    return std::string(home) + "/Pictures";
}

std::function<std::string()> dayCardSaver(const DayRequest& request, Engine& engine,
                                          const std::function<std::string()>& preferredLocale,
                                          const CaptureAt& captureAt, const std::function<Date()>& now) {
    const Date shown = now ? now() : engine.clock().today();
    DayRequest ofTheDay = request;
    ofTheDay.today = shown;
    return [ofTheDay, shown, &engine, preferredLocale, captureAt] {
        try {
            char name[32];
            std::snprintf(name, sizeof name, "sooth-%04d-%02d-%02d.png", shown.year, shown.month, shown.day);
            std::string folder = picturesFolder();
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec) throw std::runtime_error(folder + ": cannot make the pictures folder: " + ec.message());
            std::string file = folder + "/" + name;
            writeDayCard(ofTheDay, dayRecordFor(engine.prefs(), shown), preferredLocale, captureAt,
                         {kCardWidth, kCardHeight}, file);
            return file;
        } catch (const std::exception& e) {
            printWarning(std::string("the card was not saved: ") + e.what());
            throw;
        }
    };
}

}  // namespace runner
