// Which display server the window asks for first: the user's SDL_VIDEODRIVER, else Wayland where
// a Wayland display is named, then X11.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/video_start.h"

using Names = std::vector<std::string>;

TEST(VideoStart, TheUsersDriverWinsElseWaylandComesBeforeX11) {
    struct Case {
        const char *asked, *wayland, *x11;
        Names expected;
    } cases[] = {
        {nullptr, "wayland-0", ":0", {"wayland", "x11"}},
        {nullptr, nullptr, ":0", {"x11"}},
        {nullptr, "wayland-0", nullptr, {"wayland"}},
        {"", "", "", {}},
        {nullptr, nullptr, nullptr, {}},
        {"x11", "wayland-0", ":0", {"x11"}},
        {"offscreen", nullptr, nullptr, {"offscreen"}},
        {"wayland,x11", nullptr, ":0", {"wayland", "x11"}},
        {",x11,", "wayland-0", nullptr, {"x11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "(unset)") + " / " + (c.wayland ? c.wayland : "(unset)") + " / " +
                     (c.x11 ? c.x11 : "(unset)"));
        EXPECT_EQ(platform::sdl::videoDriverCandidates(c.asked, c.wayland, c.x11), c.expected);
    }
}
