// A person's terminal: a windowed run of the whole program prints nothing on standard error on a
// normal course, --verbose prints the event lines as headless runs always do, and a machine
// without a sound card gets one line about it, none of the sound libraries' own.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/desktop.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "program.h"
#include "sdl/audio.h"
#include "support/test_world.h"

using testing_support::TempDir;

namespace {

// Everything written to file descriptor 2 (SDL's and ALSA's lines included) while it lives.
class StderrCapture {
public:
    explicit StderrCapture(std::string file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    std::string take() {
        restore();
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::string file_;
    int saved_ = -1;
};

// The window as a person uses it: Enter pressed in one step, the window closed in a later one.
class PersonAtTheWindow : public platform::Backend {
public:
    // revealed: set to whether the exit button showed when the window was closed.
    PersonAtTheWindow(std::unique_ptr<platform::Backend> window, int enterAt, int closeAt, bool& revealed)
        : window_(std::move(window)), enterAt_(enterAt), closeAt_(closeAt), revealed_(revealed) {}
    int windowWidth() const override { return window_->windowWidth(); }
    int windowHeight() const override { return window_->windowHeight(); }
    void pollInput(const platform::InputMoment& moment, platform::InputFrame& frame) override {
        SDL_Event e{};
        if (moment.frame == enterAt_) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&e);
        } else if (moment.frame == closeAt_) {
            revealed_ = moment.scene->find("Exit")->activeInHierarchy();
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        window_->pollInput(moment, frame);
    }
    void present(platform::FrameContent& content) override { window_->present(content); }
    void paceFrame() override { window_->paceFrame(); }
    void openURL(const std::string& url) override { window_->openURL(url); }
    void playSound(const platform::AudioClip& clip, float volume) override { window_->playSound(clip, volume); }
    void setClipboard(const std::string& text) override { window_->setClipboard(text); }

private:
    std::unique_ptr<platform::Backend> window_;
    int enterAt_, closeAt_;
    bool& revealed_;
};

// The user's own folders, so that no run reads or writes the real ones.
struct PrivateHome {
    PrivateHome() {
        for (const char* name : {"XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::setenv(name, dir.path().c_str(), 1);
    }
    TempDir dir;
};

struct WindowedRun {
    int status = -1;
    bool revealed = false;
    std::string said;  // on standard error
};

WindowedRun windowedRun(const PrivateHome& home, std::vector<std::string> flags, int enterAt, int closeAt) {
    WindowedRun run;
    runner::DesktopWiring wiring;
    wiring.openWindow = [&](const platform::DesktopOptions& o) -> std::unique_ptr<platform::Backend> {
        return std::make_unique<PersonAtTheWindow>(platform::createDesktopBackend(o), enterAt, closeAt, run.revealed);
    };
    std::string prefs = home.dir.file("prefs.sqlite3");
    std::vector<std::string> args = {"sooth", "--scene", "ball", "--lang", "en", "--prefs", prefs, "--size", "360x640"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    StderrCapture capture(home.dir.file("stderr.txt"));
    run.status = runner::runProgram(int(argv.size()), argv.data(), wiring);
    run.said = capture.take();
    return run;
}

}  // namespace

TEST(QuietTerminal, AWindowedBallCourseWithTheAdAndTheRevealPrintsNothing) {
    PrivateHome home;
    // The ad shows at 2 s and closes itself 5 s later; the camera is ready from step 382 on.
    WindowedRun run = windowedRun(home, {}, 450, 560);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.said, "");
    EXPECT_TRUE(run.revealed);
    EXPECT_TRUE(std::ifstream(home.dir.file("sooth/window")).good());
}

TEST(QuietTerminal, VerbosePrintsTheEventLinesAsTheyHappen) {
    PrivateHome home;
    WindowedRun run = windowedRun(home, {"--verbose"}, -1, 130);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.said.find("sooth: frame 0: ad.load "), std::string::npos) << run.said;
    EXPECT_NE(run.said.find("sooth: frame 120: ad.show "), std::string::npos) << run.said;
}

TEST(QuietTerminal, AHeadlessRunPrintsItsEventsAsTheyHappen) {
    PrivateHome home;
    std::string prefs = home.dir.file("prefs.sqlite3");
    std::vector<std::string> args = {"sooth", "--headless", "--scene", "ball", "--frames", "200", "--prefs", prefs};
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    StderrCapture capture(home.dir.file("stderr.txt"));
    EXPECT_EQ(runner::runProgram(int(argv.size()), argv.data(), runner::DesktopWiring{}), 0);
    std::string said = capture.take();
    EXPECT_EQ(said.find("sooth: frame 0: ad.init "), 0u) << said;
    EXPECT_NE(said.find("\nsooth: frame 0: ad.load "), std::string::npos) << said;
    EXPECT_NE(said.find("\nsooth: frame 120: ad.show "), std::string::npos) << said;
}

TEST(QuietTerminal, WithoutASoundCardOneLineSaysSoAndTheSoundLibrariesNothing) {
    if (::access("/dev/snd", F_OK) == 0) GTEST_SKIP() << "this machine has a sound card";
    TempDir dir;
    // ALSA on a machine without a card is what writes its own error lines.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    StderrCapture capture(dir.file("stderr.txt"));
    {
        platform::sdl::SoundPlayer player;
        player.play(std::string(SOOTH_DATA_DIR) + "/sounds/chime_reveal.wav", 0.8f);
        player.play(std::string(SOOTH_DATA_DIR) + "/sounds/chime_reveal.wav", 0.8f);
    }
    std::string said = capture.take();
    ::unsetenv("SDL_AUDIODRIVER");
    // SDL's own reason, once, however many sounds follow.
    EXPECT_EQ(said.rfind("sooth: warning: no sound device (ALSA: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
