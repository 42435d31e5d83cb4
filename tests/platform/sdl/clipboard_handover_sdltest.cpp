// The clipboard's handover at the end: on an X server of its own (Xvfb), a stand-in clipboard
// manager asks for the text as managers do (TARGETS, then the text) and keeps what it got; the
// handover waits for no one where no manager runs and leaves alone a clipboard copied over since.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdl/clipboard_handover.h"
#include "support/process_runner.h"
#include "support/sooth_runs.h"
#include "support/test_world.h"

// Last: Xlib's macros (None, Status) would rename names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using platform::sdl::ClipboardHandover;
using platform::sdl::Handover;
using testing_support::Process;

namespace {

// An Xvfb of the test's own; skipped where Xvfb is not installed.
struct OwnServer {
    OwnServer() {
        if (testing_support::shell("command -v Xvfb >/dev/null").status != 0) return;
        name = ":" + std::to_string(300 + ::getpid() % 600);
        server =
            std::make_unique<Process>(testing_support::Command{"Xvfb", {name, "-nolisten", "tcp"}, {}, {}, {}, 120});
        // Waits for the server to answer, not a measurement: the bound only keeps a broken
        // server from hanging the test.
        for (int i = 0; i < 200 && !display; ++i) {
            display = XOpenDisplay(name.c_str());
            if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~OwnServer() {
        if (display) XCloseDisplay(display);
    }
    std::string name;
    std::unique_ptr<Process> server;
    Display* display = nullptr;  // the test's own connection: the clipboard's first owner
};

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// The program's window taking the clipboard, as SDL's does on a copy.
void takeClipboard(Display* d) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom(d, "CLIPBOARD"), w, CurrentTime);
    XSync(d, False);
}

// Converts the clipboard to target on window w and returns the property's bytes, or nullopt.
std::optional<std::string> fetch(Display* d, Window w, Atom target) {
    Atom into = atom(d, "KEPT");
    XConvertSelection(d, atom(d, "CLIPBOARD"), target, into, w, CurrentTime);
    XEvent e;
    do XNextEvent(d, &e);
    while (e.type != SelectionNotify);
    if (e.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, w, into, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count, &after, &data);
    // Xlib hands 32-bit items over as longs.
    std::size_t item = format == 32 ? sizeof(long) : std::size_t(format / 8);
    std::string bytes(reinterpret_cast<char*>(data), count * item);
    XFree(data);
    return bytes;
}

// A clipboard manager in a child process: on SAVE_TARGETS it asks for the targets and the text,
// prints the text on its standard output and answers the request.
Process manager(const std::string& server) {
    return Process(
        [server]() -> int {
            Display* d = XOpenDisplay(server.c_str());
            if (!d) return 3;
            Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
            XSetSelectionOwner(d, atom(d, "CLIPBOARD_MANAGER"), w, CurrentTime);
            XSync(d, False);
            for (;;) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type != SelectionRequest || e.xselectionrequest.target != atom(d, "SAVE_TARGETS")) continue;
                XSelectionRequestEvent r = e.xselectionrequest;
                std::optional<std::string> targets = fetch(d, w, atom(d, "TARGETS"));
                bool offersText = false;
                for (std::size_t i = 0; targets && i + sizeof(Atom) <= targets->size(); i += sizeof(Atom))
                    offersText |= *reinterpret_cast<const Atom*>(targets->data() + i) == atom(d, "UTF8_STRING");
                std::optional<std::string> text = offersText ? fetch(d, w, atom(d, "UTF8_STRING")) : std::nullopt;
                if (text) std::fputs(text->c_str(), stdout);
                std::fflush(stdout);
                XEvent reply{};
                reply.xselection = {SelectionNotify,          0,     True, d, r.requestor, r.selection, r.target,
                                    text ? r.property : None, r.time};
                XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                XSync(d, False);
                return text ? 0 : 4;
            }
        },
        60);
}

// Until a manager owns CLIPBOARD_MANAGER, or none does (bounded, not measured).
bool managerRuns(Display* d, bool runs = true) {
    for (int i = 0; i < 200; ++i) {
        if ((XGetSelectionOwner(d, atom(d, "CLIPBOARD_MANAGER")) != None) == runs) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

TEST(ClipboardHandover, TheManagerKeepsTheCopiedTextOnlyWhileTheClipboardStillHoldsIt) {
    OwnServer x;
    if (!x.server) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(x.display, nullptr) << "Xvfb " << x.name << " did not answer";
    const std::string text = "31.12.2026: Сегодня звёзды на вашей стороне — 今日は良い日";
    const auto limit = std::chrono::milliseconds(20000);

    // No manager: nothing to wait for.
    {
        auto handover = ClipboardHandover::open(x.name.c_str());
        ASSERT_TRUE(handover);
        takeClipboard(x.display);
        handover->copied(text);
        EXPECT_EQ(handover->handOver(limit), Handover::NoManager);
    }
    // A manager, and the clipboard copied over by another program since: left alone.
    {
        Process keeper = manager(x.name);
        ASSERT_TRUE(managerRuns(x.display));
        auto handover = ClipboardHandover::open(x.name.c_str());
        takeClipboard(x.display);
        handover->copied(text);
        takeClipboard(x.display);
        EXPECT_EQ(handover->handOver(limit), Handover::NotOurs);
        keeper.kill(SIGKILL);
        EXPECT_EQ(keeper.finish().out, "");
        ASSERT_TRUE(managerRuns(x.display, false));
    }
    // A manager, and the text still ours: the manager gets it, byte for byte.
    {
        Process keeper = manager(x.name);
        ASSERT_TRUE(managerRuns(x.display));
        auto handover = ClipboardHandover::open(x.name.c_str());
        takeClipboard(x.display);
        handover->copied(text);
        EXPECT_EQ(handover->handOver(limit), Handover::Saved);
        testing_support::Outcome kept = keeper.finish();
        EXPECT_EQ(kept.status, 0) << kept.describe();
        EXPECT_EQ(kept.out, text);
    }
}
