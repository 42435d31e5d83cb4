// A window on a machine with no display (a text console, ssh without X): SDL would fall back to its
// offscreen driver and the program would run on for ever, showing nothing. It says why and stops.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace {

// Sets or removes environment variables for one test and puts them back after it.
class Environment {
public:
    void set(const char* name, const char* value) {
        const char* was = std::getenv(name);
        saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string openingError() {
    try {
        platform::DesktopOptions o;
        o.width = 360, o.height = 640;
        auto window = platform::createDesktopBackend(o);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(NoDisplay, AWindowWithoutADisplayIsOneLineNotAWindowNobodySees) {
    Environment env;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) env.set(name, nullptr);
    // An earlier offscreen capture in this process may have asked for the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::string why = openingError();
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
}

TEST(NoDisplay, TheOffscreenDriverAskedForByNameStillOpensAWindow) {
    Environment env;
    env.set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(openingError(), "");
}
