// Asking a Wayland display for its globals with libwayland's client library.
#include "sdl/wayland_probe.h"

#include <wayland-client.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform::sdl {

namespace {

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
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".so") return true;
    return false;
}

bool waylandConnectionLost(wl_display* display) { return display && wl_display_get_error(display) != 0; }

}  // namespace platform::sdl
