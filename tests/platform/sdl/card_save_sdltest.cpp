// Ctrl+S in the window: the day's card lands in the desktop's pictures folder, byte for byte the
// card of `sooth today --card`, and the note names the file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "card_saver.h"
#include "frame_probe.h"
#include "overlays.h"
#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "register.h"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so two missing files would compare equal.
// The test loads the saved picture before it relies on this.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The event is zeroed first, so that the fields not set here hold no chance values.
SDL_Event ctrlS() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_s;
    e.key.keysym.mod = KMOD_LCTRL;
    return e;
}

TEST(WindowCard, CtrlSSavesTheDaysCardIntoThePicturesFolderAndTheNoteNamesIt) {
    TempDir dir;
    // The pictures folder of user-dirs.dirs; GLib reads it once, at the first look.
    fs::create_directories(dir.file("config"));
    std::ofstream(dir.file("config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    ASSERT_EQ(runner::picturesFolder(), dir.file("Bilder"));

    platform::DesktopOptions d;
    d.width = 360, d.height = 640;
    auto backend = platform::createDesktopBackend(d);
    const std::string prefs = dir.file("prefs.sqlite3");
    runner::DayRequest request{"ball", "en", prefs, "", platform::Date::parseIso("2026-06-01")};
    std::string scenePath;
    platform::EngineOptions o = runner::dayEngineOptions(request, {}, scenePath);
    o.echoEvents = false;
    platform::Engine engine(backend->host(), platform::openPreferences(prefs, [](const std::string&) {}), o);
    std::shared_ptr<runner::Overlays> overlays = runner::addOverlays(engine);
    engine.app().setCardSaver(overlays->noting(dayCardSaver(request, engine, {}, platform::createOffscreenCapture)));
    platform::Scene& scene = engine.loadScene(scenePath, app::appComponentRegistry());
    // The camera is ready for a touch from frame 382 on; Enter reveals, and the fade ends by 690.
    while (engine.time().frameCount() < 400) engine.update();
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    ASSERT_EQ(SDL_PushEvent(&enter), 1);
    while (engine.time().frameCount() < 700) engine.update();
    ASSERT_TRUE(scene.find("Exit")->activeInHierarchy());
    SDL_Event save = ctrlS();
    ASSERT_EQ(SDL_PushEvent(&save), 1);
    engine.update();
    engine.present();

    const std::string saved = dir.file("Bilder/sooth-2026-06-01.png");
    ASSERT_TRUE(overlays->note());
    EXPECT_EQ(overlays->note()->kind, runner::ShownNote::Saved);
    EXPECT_EQ(overlays->note()->file, saved);
    EXPECT_EQ(runner::ScreenNote::shownFile(overlays->note()->file, dir.path().c_str()),
              "~/Bilder/sooth-2026-06-01.png");
    SDL_Surface* png = IMG_Load(saved.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, runner::kCardWidth);
    EXPECT_EQ(png->h, runner::kCardHeight);
    SDL_FreeSurface(png);
    // The card of sooth today --card for the same record, and the window goes on after it.
    runner::DayTexts day = runner::readDay(request, {});
    runner::writeDayCard(request, day, {}, platform::createOffscreenCapture, {runner::kCardWidth, runner::kCardHeight},
                         dir.file("today.png"));
    EXPECT_EQ(bytesOf(saved), bytesOf(dir.file("today.png")));
    engine.update();
    engine.present();
    EXPECT_FALSE(engine.finished());
}

// A window opened before midnight shows that day until it closes: Ctrl+S after midnight saves
// that day's card under that day's name, even once the morning's run has drawn the new day.
TEST(WindowCard, AfterMidnightCtrlSSavesTheCardOfTheDayTheWindowShows) {
    TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    platform::DesktopOptions d;
    d.width = 360, d.height = 640;
    auto backend = platform::createDesktopBackend(d);
    const std::string prefs = dir.file("prefs.sqlite3");
    // The window runs on the system's clock, as it does for a person; the injected one says when.
    runner::DayRequest request{"ball", "en", prefs, "", std::nullopt};
    platform::Date now = *platform::Date::parseIso("2027-06-10");
    std::string scenePath;
    platform::EngineOptions o = runner::dayEngineOptions(request, {}, scenePath);
    o.today = now;  // the engine's start sees the injected day
    o.echoEvents = false;
    platform::Engine engine(backend->host(), platform::openPreferences(prefs, [](const std::string&) {}), o);
    std::shared_ptr<runner::Overlays> overlays = runner::addOverlays(engine);
    engine.app().setCardSaver(
        overlays->noting(dayCardSaver(request, engine, {}, platform::createOffscreenCapture, [&now] { return now; })));
    engine.loadScene(scenePath, app::appComponentRegistry());
    while (engine.time().frameCount() < 400) engine.update();
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    ASSERT_EQ(SDL_PushEvent(&enter), 1);
    while (engine.time().frameCount() < 700) engine.update();
    // The card of the day as `sooth today --card` drew it before midnight.
    runner::DayRequest tenth = request;
    tenth.today = platform::Date::parseIso("2027-06-10");
    runner::writeDayCard(tenth, runner::readDay(tenth, {}), {}, platform::createOffscreenCapture,
                         {runner::kCardWidth, runner::kCardHeight}, dir.file("tenth.png"));
    // Midnight passes, and the morning's notification draws the 11th on the same store.
    now = *platform::Date::parseIso("2027-06-11");
    runner::DayRequest morning = request;
    morning.today = now;
    runner::DayTexts eleventh = runner::readDay(morning, {});
    SDL_Event save = ctrlS();
    ASSERT_EQ(SDL_PushEvent(&save), 1);
    engine.update();
    engine.present();

    const std::string saved = runner::picturesFolder() + "/sooth-2027-06-10.png";
    ASSERT_TRUE(overlays->note());
    EXPECT_EQ(overlays->note()->kind, runner::ShownNote::Saved);
    EXPECT_EQ(overlays->note()->file, saved);
    EXPECT_FALSE(fs::exists(runner::picturesFolder() + "/sooth-2027-06-11.png"));
    // The same picture as the 10th's card, and not the 11th's.
    runner::writeDayCard(morning, eleventh, {}, platform::createOffscreenCapture,
                         {runner::kCardWidth, runner::kCardHeight}, dir.file("eleventh.png"));
    EXPECT_TRUE(bytesOf(saved) == bytesOf(dir.file("tenth.png")));
    EXPECT_FALSE(bytesOf(saved) == bytesOf(dir.file("eleventh.png")));
}

TEST(WindowCard, TheNoteShowsTheHomeFolderAsATilde) {
    struct Case {
        const char* file;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/ana/Pictures/sooth-2026-06-01.png", "/home/ana", "~/Pictures/sooth-2026-06-01.png"},
        {"/home/ana/Pictures/sooth-2026-06-01.png", "/home/ana/", "~/Pictures/sooth-2026-06-01.png"},
        {"/home/anabel/Pictures/a.png", "/home/ana", "/home/anabel/Pictures/a.png"},
        {"/srv/pictures/a.png", "/home/ana", "/srv/pictures/a.png"},
        {"/srv/pictures/a.png", nullptr, "/srv/pictures/a.png"},
        {"/home/a.png", "/", "/home/a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runner::ScreenNote::shownFile(c.file, c.home), c.shown) << c.file << " " << (c.home ? c.home : "-");
}

}  // namespace
