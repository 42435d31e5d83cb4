// The window backend end to end (through SDL's offscreen driver): size, queued input, closing;
// the frame clock's clamp, sound on the dummy driver, the preferred locale.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame_probe.h"
#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/screens.h"
#include "platform/time.h"
#include "register.h"
#include "sdl/audio.h"

using testing_support::TempDir;

namespace {

platform::DesktopOptions portrait() {
    platform::DesktopOptions d;
    d.width = 360, d.height = 640;  // a 9:16 window that fits the offscreen driver's display
    return d;
}

// Members are destroyed in reverse order of declaration: the engine goes before the backend whose
// host it was given, and the folder with the preferences file goes last. Keep dir, backend and
// engine in this order.
struct DesktopWorld {
    DesktopWorld() : backend(platform::createDesktopBackend(portrait())) {
        platform::EngineOptions o;
        o.dataRoot = SOOTH_DATA_DIR;
        o.language = "en";
        o.echoEvents = false;
        o.adNever = true;
        engine = std::make_unique<platform::Engine>(
            backend->host(), platform::openPreferences(dir.file("prefs.sqlite3"), [](const std::string&) {}), o);
        engine->loadScene(sdl_testing::showcaseScene(), platform::ComponentRegistry::withBuiltins());
    }
    TempDir dir;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Engine> engine;
};

// Taking the event by value lets a temporary such as keyDown's result be passed and still have an
// address for SDL, which copies it into its queue. SDL_PushEvent returns 1 only when the event was
// queued, 0 when a filter dropped it. A failed ASSERT leaves this helper alone; the calling test
// goes on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

}  // namespace

TEST(SdlDesktopBackend, OpensPortraitAndTurnsQueuedEventsIntoTheFramesInput) {
    DesktopWorld w;
    EXPECT_EQ(w.backend->windowWidth(), 360);
    EXPECT_EQ(w.backend->windowHeight(), 640);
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
    // Both events wait in SDL's queue until this step, so the touch and the key must show up in
    // the same frame.
    w.engine->step();
    ASSERT_EQ(w.engine->input().touchCount(), 1);
    EXPECT_EQ(w.engine->input().getTouch(0).phase, platform::TouchPhase::Began);
    // The position is the pushed one: nothing scales it or flips its y axis on the way.
    EXPECT_EQ(w.engine->input().getTouch(0).position, (platform::Vector2{100, 200}));
    EXPECT_TRUE(w.engine->input().getKeyDown(platform::key_code::Escape));
    EXPECT_FALSE(w.engine->finished());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    w.engine->step();
    EXPECT_TRUE(w.engine->finished());
}

TEST(SdlSound, WithoutADeviceClipsPlayOnTheDummyDriver) {
    // A driver that cannot start stands for a machine without sound.
    ::setenv("SDL_AUDIODRIVER", "no_such_device", 1);
    // Made after the variable is set, because SDL reads SDL_AUDIODRIVER when audio starts.
    platform::sdl::SoundPlayer player;
    player.play(std::string(SOOTH_DATA_DIR) + "/sounds/chime_reveal.wav", 0.8f);
    EXPECT_EQ(player.driver(), "dummy");
    // Channel -1 makes Mix_Playing count the playing channels, so 1 means the chime started. Still
    // 1 after the missing file means that the chime goes on and the failed clip took no channel.
    EXPECT_EQ(Mix_Playing(-1), 1);
    player.play(std::string(SOOTH_DATA_DIR) + "/sounds/no_such.wav", 1);  // reported, not fatal
    EXPECT_EQ(Mix_Playing(-1), 1);
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlLocale, PreferredLocaleIsLanguageAndCountryOrEmpty) {
    const char* saved = std::getenv("LANG");
    // Copied, because setenv below may invalidate the pointer getenv returned. After that, saved
    // only tells an unset LANG from an empty one, so that either is put back as it was.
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

namespace {
SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}
}  // namespace

TEST(SdlDesktopBackend, EnterRevealsTheBallScreenF11TogglesFullScreenCtrlQQuits) {
    auto backend = platform::createDesktopBackend(portrait());
    platform::EngineOptions o;
    o.dataRoot = SOOTH_DATA_DIR;
    o.language = "en";
    o.echoEvents = false;
    o.adNever = true;
    o.settings = platform::Settings::load(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml",
                                          platform::installedScreens(SOOTH_DATA_DIR), SOOTH_DATA_DIR);
    TempDir dir;
    platform::Engine engine(backend->host(),
                            platform::openPreferences(dir.file("prefs.sqlite3"), [](const std::string&) {}), o);
    engine.loadScene(std::string(SOOTH_DATA_DIR) + "/scenes/ball.json", app::appComponentRegistry());
    // The camera is ready for a touch from frame 382 on.
    while (engine.time().frameCount() < 400) engine.update();
    platform::GameObject& exitButton = *engine.scene()->find("Exit");
    EXPECT_FALSE(exitButton.activeInHierarchy());
    push(keyDown(SDLK_RETURN));
    engine.update();
    EXPECT_TRUE(exitButton.activeInHierarchy());

    // The window is found through the GL context, which must be current on this thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // SDL_WINDOW_FULLSCREEN is also among the bits of SDL_WINDOW_FULLSCREEN_DESKTOP, so this mask
    // recognises either kind of full screen.
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    push(keyDown(SDLK_F11));
    engine.update();
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    // With Alt held, the key that revealed the screen toggles the window back instead.
    push(keyDown(SDLK_RETURN, KMOD_LALT));
    engine.update();
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(engine.finished());

    push(keyDown(SDLK_q, KMOD_LCTRL));
    engine.update();
    EXPECT_TRUE(engine.app().quitRequested());
}
