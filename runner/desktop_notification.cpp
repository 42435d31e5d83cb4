// The notification service's D-Bus interface, called through GIO's GDBus.
#include "desktop_notification.h"

#include <gio/gio.h>

#include <algorithm>

namespace runner {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kActionKey = "open";
// Calls to the service: long enough for a busy desktop, short enough not to hang a timer's job.
constexpr int kCallTimeoutMs = 10000;

// One line from a GLib error.
std::string errorLine(const std::string& what, GError* error) {
    std::string line = what + ": " + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace

// The connection, and the signals of the service, which are delivered to a context of our own
// so that nothing is lost between sending and waiting.
struct NotificationService::Bus {
    GDBusConnection* connection = nullptr;
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    guint subscription = 0;
    bool bodyMarkup = false;
    guint32 id = 0;  // of the notification sent, 0 before
    bool chosen = false;

    ~Bus() {
        if (subscription) g_dbus_connection_signal_unsubscribe(connection, subscription);
        // Pending signal callbacks belong to the context: let it drop them before it goes.
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        if (connection) g_object_unref(connection);
    }

    // NOLINTNEXTLINE(readability-function-size): the parameters are GDBusSignalCallback's.
    static void onSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal, GVariant* params,
                         gpointer data) {
        auto* bus = static_cast<Bus*>(data);
        guint32 id = 0;
        if (std::string(signal) == "ActionInvoked" && g_variant_is_of_type(params, G_VARIANT_TYPE("(us)"))) {
            const char* key = nullptr;
            g_variant_get(params, "(u&s)", &id, &key);
            if (id != bus->id || bus->id == 0) return;
            bus->chosen = std::string(key) == kActionKey;
            g_main_loop_quit(bus->loop);
        } else if (std::string(signal) == "NotificationClosed" &&
                   g_variant_is_of_type(params, G_VARIANT_TYPE("(uu)"))) {
            guint32 reason = 0;
            g_variant_get(params, "(uu)", &id, &reason);
            if (id == bus->id && bus->id != 0) g_main_loop_quit(bus->loop);
        }
    }

    static gboolean onTimeout(gpointer data) {
        g_main_loop_quit(static_cast<Bus*>(data)->loop);
        return G_SOURCE_REMOVE;
    }
};

NotificationService::NotificationService(std::unique_ptr<Bus> bus) : bus_(std::move(bus)) {}
NotificationService::NotificationService(NotificationService&&) noexcept = default;
NotificationService& NotificationService::operator=(NotificationService&&) noexcept = default;
NotificationService::~NotificationService() = default;

std::optional<NotificationService> NotificationService::connect(std::string& why) {
    auto bus = std::make_unique<Bus>();
    GError* error = nullptr;
    bus->connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus->connection) {
        why = errorLine("no session bus", error);
        return std::nullopt;
    }
    // Asking for the capabilities tells whether a service is there and whether it reads the
    // body as markup. No auto-start: a bus without a service should say so, not wait for one.
    GVariant* reply = g_dbus_connection_call_sync(bus->connection, kService, kPath, kInterface, "GetCapabilities",
                                                  nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        why = errorLine("no notification service on the session bus", error);
        return std::nullopt;
    }
    GVariantIter* caps = nullptr;
    const char* cap = nullptr;
    g_variant_get(reply, "(as)", &caps);
    while (g_variant_iter_next(caps, "&s", &cap))
        if (std::string(cap) == "body-markup") bus->bodyMarkup = true;
    g_variant_iter_free(caps);
    g_variant_unref(reply);

    g_main_context_push_thread_default(bus->context);
    bus->subscription =
        g_dbus_connection_signal_subscribe(bus->connection, nullptr, kInterface, nullptr, kPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, Bus::onSignal, bus.get(), nullptr);
    g_main_context_pop_thread_default(bus->context);
    return NotificationService(std::move(bus));
}

bool NotificationService::send(const DesktopNotification& n, std::string& why) {
    // A stored sentence need not be valid UTF-8, which a D-Bus string must be: such bytes go as U+FFFD.
    char* valid = g_utf8_make_valid(n.body.c_str(), gssize(n.body.size()));
    std::string body = valid;
    g_free(valid);
    // A service that reads markup would take "<" or "&" in a sentence for a tag.
    if (bus_->bodyMarkup) {
        char* escaped = g_markup_escape_text(body.c_str(), -1);
        body = escaped;
        g_free(escaped);
    }
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (!n.actionLabel.empty()) {
        g_variant_builder_add(&actions, "s", kActionKey);
        g_variant_builder_add(&actions, "s", n.actionLabel.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(n.desktopEntry.c_str()));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus_->connection, kService, kPath, kInterface, "Notify",
                                                  g_variant_new("(susssasa{sv}i)", n.title.c_str(), 0u, n.icon.c_str(),
                                                                n.title.c_str(), body.c_str(), &actions, &hints, -1),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        why = errorLine("the notification service refused the notification", error);
        return false;
    }
    g_variant_get(reply, "(u)", &bus_->id);
    g_variant_unref(reply);
    return true;
}

bool NotificationService::waitForAction(int seconds) {
    if (seconds <= 0 || bus_->id == 0) return false;
    GSource* timeout = g_timeout_source_new_seconds(static_cast<guint>(seconds));
    g_source_set_callback(timeout, Bus::onTimeout, bus_.get(), nullptr);
    g_source_attach(timeout, bus_->context);
    g_main_context_push_thread_default(bus_->context);
    g_main_loop_run(bus_->loop);
    g_main_context_pop_thread_default(bus_->context);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    return bus_->chosen;
}

}  // namespace runner
