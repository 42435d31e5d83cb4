// What a toolkit gives ATK without GTK: the root object, its name, and the global event
// listeners through which the bridge hears every object's signals.
#include <map>
#include <string>
#include <utility>

#include "a11y/atk_nodes.h"

namespace a11y {

namespace {

AtkObject* gRoot = nullptr;

AtkObject* root() { return gRoot; }
const gchar* toolkitName() { return "Sooth"; }
const gchar* toolkitVersion() { return "1"; }

// The bridge's listeners by the id handed back to it: the signal and its emission hook.
std::map<guint, std::pair<guint, gulong>>& listeners() {
    static std::map<guint, std::pair<guint, gulong>> all;
    return all;
}

// "Gtk:AtkObject:state-change" names a type and its signal; "window:activate" a signal of the
// window interface. The toolkit's part of the name is not checked.
guint addListener(GSignalEmissionHook listener, const gchar* eventType) {
    std::string event(eventType);
    GType type = 0;
    std::string signal;
    if (event.starts_with("window:")) {
        type = ATK_TYPE_WINDOW;
        signal = event.substr(7);
    } else {
        std::size_t first = event.find(':'), second = event.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) return 0;
        type = g_type_from_name(event.substr(first + 1, second - first - 1).c_str());
        signal = event.substr(second + 1);
    }
    if (type == 0) return 0;
    guint id = g_signal_lookup(signal.c_str(), type);
    if (id == 0) return 0;
    gulong hook = g_signal_add_emission_hook(id, 0, listener, nullptr, nullptr);
    static guint next = 0;
    listeners()[++next] = {id, hook};
    return next;
}

void removeListener(guint id) {
    auto it = listeners().find(id);
    if (it == listeners().end()) return;
    g_signal_remove_emission_hook(it->second.first, it->second.second);
    listeners().erase(it);
}

// Key events go to the window's own handling; a reader hears their effects.
guint addKeyListener(AtkKeySnoopFunc, gpointer) { return 0; }
void removeKeyListener(guint) {}

}  // namespace

void installToolkit(AtkObject* rootObject) {
    gRoot = rootObject;
    static const bool installed = [] {
        // The types whose signals the bridge asks for by name must exist before it asks.
        g_type_class_unref(g_type_class_ref(ATK_TYPE_OBJECT));
        for (GType iface : {ATK_TYPE_COMPONENT, ATK_TYPE_TEXT, ATK_TYPE_ACTION, ATK_TYPE_WINDOW, ATK_TYPE_DOCUMENT,
                            ATK_TYPE_TABLE, ATK_TYPE_SELECTION, ATK_TYPE_HYPERTEXT})
            g_type_default_interface_unref(g_type_default_interface_ref(iface));
        auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
        util->get_root = root;
        util->get_toolkit_name = toolkitName;
        util->get_toolkit_version = toolkitVersion;
        util->add_global_event_listener = addListener;
        util->remove_global_event_listener = removeListener;
        util->add_key_event_listener = addKeyListener;
        util->remove_key_event_listener = removeKeyListener;
        return true;
    }();
    (void)installed;
}

}  // namespace a11y
