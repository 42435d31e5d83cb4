// The window backend end to end (through SDL's offscreen driver): size, queued input, closing;
// the frame clock's clamp, sound on the dummy driver, the preferred locale.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frame_probe.h"
#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "sdl/audio.h"
#include "sdl/frame_cap.h"
#include "sqlite_prefs.h"

using testing_support::TempDir;

namespace {

struct DesktopWorld {
    DesktopWorld() : backend(platform::createDesktopBackend({})) {
        platform::EngineOptions o;
        o.dataRoot = SOOTH_DATA_DIR;
        o.language = "en";
        o.echoEvents = false;
        o.adNever = true;
        engine = std::make_unique<platform::Engine>(
            *backend,
            platform::SqlitePreferences::open(dir.file("prefs.sqlite3"), [](const std::string&) {}),
            o);
        engine->loadScene(sdl_testing::showcaseScene(),
                          platform::ComponentRegistry::withBuiltins());
    }
    TempDir dir;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Engine> engine;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

}  // namespace

TEST(SdlDesktopBackend, OpensPortraitAndTurnsQueuedEventsIntoTheFramesInput) {
    DesktopWorld w;
    EXPECT_EQ(w.backend->screenWidth(), 540);
    EXPECT_EQ(w.backend->screenHeight(), 960);
    w.engine->step();

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100, down.button.y = 200;
    push(down);
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    push(esc);
    w.engine->step();
    ASSERT_EQ(w.engine->input().touchCount(), 1);
    EXPECT_EQ(w.engine->input().getTouch(0).phase, platform::TouchPhase::Began);
    EXPECT_EQ(w.engine->input().getTouch(0).position, (platform::Vector2{100, 200}));
    EXPECT_TRUE(w.engine->input().getKeyDown(platform::KeyCode::Escape));
    EXPECT_FALSE(w.engine->finished());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    w.engine->step();
    EXPECT_TRUE(w.engine->finished());
}

TEST(SdlFrameCap, AStallReachesTheGameClockClampedToATenthOfASecond) {
    platform::sdl::FrameCap cap(60);
    EXPECT_NEAR(cap.next(), 1.0 / 60, 1e-6);  // the first frame has no predecessor to measure
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_DOUBLE_EQ(cap.next(), 0.1);
    double steady = cap.next();
    EXPECT_GT(steady, 0.0);
    EXPECT_LE(steady, 0.1);
}

TEST(SdlSound, WithoutADeviceClipsPlayOnTheDummyDriver) {
    // A driver that cannot start stands for a machine without sound.
    ::setenv("SDL_AUDIODRIVER", "no_such_device", 1);
    platform::sdl::SoundPlayer player;
    player.play(std::string(SOOTH_DATA_DIR) + "/sounds/chime_reveal.wav", 0.8f);
    EXPECT_EQ(player.driver(), "dummy");
    EXPECT_EQ(Mix_Playing(-1), 1);
    player.play(std::string(SOOTH_DATA_DIR) + "/sounds/no_such.wav", 1);  // reported, not fatal
    EXPECT_EQ(Mix_Playing(-1), 1);
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlLocale, PreferredLocaleIsLanguageAndCountryOrEmpty) {
    const char* saved = std::getenv("LANG");
    std::string keep = saved ? saved : "";
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(platform::desktopPreferredLocale(), "pt_BR");
    ::setenv("LANG", "C", 1);
    EXPECT_EQ(platform::desktopPreferredLocale(), "");
    if (saved)
        ::setenv("LANG", keep.c_str(), 1);
    else
        ::unsetenv("LANG");
}
