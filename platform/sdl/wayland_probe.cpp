// Asking a Wayland display for its globals with libwayland's client library.
#include "sdl/wayland_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/replacing_file.h"

namespace platform::sdl {

namespace {

// Finds out what a Wayland compositor offers over a short connection of its own, and can watch
// another one for the compositor's end. probeWayland() passes its WaylandOffer through the
// registry listener, whose callback sets a flag for each known interface while the roundtrip runs.
// CompositorWatch blocks a thread on its connection and a pipe: a byte in the pipe ends the
// thread, a lost connection ends the process.
void listGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/) {
    auto* offer = static_cast<WaylandOffer*>(data);
    if (std::strcmp(interface, "wl_seat") == 0) offer->seat = true;
    if (std::strcmp(interface, "xdg_wm_base") == 0) offer->shell = true;
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) offer->serverDecorations = true;
}

void forgetGlobal(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kListener = {listGlobal, forgetGlobal};

void silent(const char* /*format*/, va_list /*args*/) {}

}  // namespace

WaylandOffer probeWayland() {
    WaylandOffer offer;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return offer;
    offer.connected = true;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &offer);
    // The globals arrive before the roundtrip's own reply, so one is enough. If it fails,
    // connected goes back to false with the rest.
    if (wl_display_roundtrip(display) < 0) offer = {};
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offer;
}

void quietWaylandLog() { wl_log_set_handler_client(silent); }

bool decorationPluginInstalled() {
    const char* asked = std::getenv("LIBDECOR_PLUGIN_DIR");
    std::filesystem::path folder = asked && *asked ? asked : SOOTH_LIBDECOR_PLUGIN_DIR;
    std::error_code ec;
    // A folder that is missing or cannot be read sets ec, which ends the loop and counts as no
    // plugin.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".so") return true;
    return false;
}

CompositorWatch::CompositorWatch() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return;
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        wl_display_disconnect(display_);
        display_ = nullptr;
        return;
    }
    thread_ = std::thread([display = display_, stop = stop_[0]] {
        pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {stop, POLLIN, 0}};
        for (;;) {
            // Requests must be sent before sleeping; EAGAIN only means the socket is full for now.
            if (wl_display_flush(display) < 0 && errno != EAGAIN) break;
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents != 0) return;
            if (fds[0].revents != 0 && wl_display_dispatch(display) < 0) break;
        }
        static const char kGone[] = "sooth: the Wayland display went away (its compositor ended)\n";
        // _exit runs no destructors or exit handlers, so this cleanup has to be called by hand.
        removeUncommittedFiles();
        (void)!::write(STDERR_FILENO, kGone, sizeof kGone - 1);
        ::_exit(1);
    });
}

CompositorWatch::~CompositorWatch() {
    if (!display_) return;
    (void)!::write(stop_[1], "x", 1);
    // The thread uses the pipe and the connection until it is joined, so both are closed only
    // afterwards.
    thread_.join();
    ::close(stop_[0]);
    ::close(stop_[1]);
    wl_display_disconnect(display_);
}

bool waylandConnectionLost(wl_display* display) { return display && wl_display_get_error(display) != 0; }

}  // namespace platform::sdl
