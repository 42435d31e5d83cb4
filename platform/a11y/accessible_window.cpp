// The window's accessible tree on the bus: found, published, kept in step frame by frame.
#include "a11y/accessible_window.h"

#include <atk-bridge.h>
#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "a11y/atk_nodes.h"

namespace a11y {

namespace {

using platform::AccessibleElement;
using platform::ScreenRect;

// The bridge registers the application with the readers' registry on its own time; a window
// activation told before that is lost to them, and a reader that never heard the window become
// active ignores everything else it says. So the window is told active only this many frames
// after it is published (about half a second).
constexpr int kPublishesBeforeActive = 30;

// At most this many of GLib's sources run in one frame: a flood of calls cannot hold it up.
constexpr int kDispatchesPerFrame = 64;

// A non-empty address in the environment is enough; otherwise the socket is looked for, such as
// /run/user/1000/bus. Passing an error code makes a failed lookup count as false instead of
// throwing.
bool sessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// Only the exact value "1" refuses the bridge; unset, empty or "0" does not.
bool bridgeRefused() {
    const char* no = std::getenv("NO_AT_BRIDGE");
    return no && std::string(no) == "1";
}

// The switch has no default, so a compiler can warn when a role is added without a kind. A value
// outside the enum falls through to Label.
Kind kindOf(AccessibleElement::Role role) {
    switch (role) {
        case AccessibleElement::Role::Label:
            return Kind::Label;
        case AccessibleElement::Role::Button:
            return Kind::Button;
        case AccessibleElement::Role::Dialog:
            return Kind::Dialog;
    }
    return Kind::Label;
}

// Compares exactly, without tolerance, so even a fraction of a unit counts as a move.
bool sameRect(const ScreenRect& a, const ScreenRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void emitChildChange(AtkObject* parent, const char* how, gint index, AtkObject* child) {
    g_signal_emit_by_name(parent, how, index, child);
}

}  // namespace

// Whether an accessibility bus runs: asked once, the answer arriving on GLib's main context.
struct AccessibleWindow::Bus {
    // The callbacks move this on from Asking, and iterate() acts on it. A lookup that ends in
    // Found or Absent is not started again.
    enum class State { Asking, Found, Absent } state = State::Asking;
    // Shared by both requests, so one cancel reaches whichever is still pending.
    GCancellable* cancel = g_cancellable_new();

    // A bus named in the environment is taken as running; otherwise the session bus is asked.
    explicit Bus(bool named) {
        if (named)
            state = State::Found;
        else
            g_bus_get(G_BUS_TYPE_SESSION, cancel, gotSession, this);
    }
    // Cancelling does not wait: the pending callback may still run later with this object's
    // address, which is why the callbacks check for cancellation before they use it.
    ~Bus() {
        g_cancellable_cancel(cancel);
        g_object_unref(cancel);
    }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // A cancelled answer may come after the window is gone: it touches nothing.
    static bool cancelled(GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

    static void gotSession(GObject*, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        GDBusConnection* session = g_bus_get_finish(result, &error);
        if (!session) {
            // The error has to be judged before it is freed, and the data pointer may be used only
            // once it is known not to be a cancellation.
            bool gone = cancelled(error);
            g_error_free(error);
            if (!gone) static_cast<Bus*>(data)->state = State::Absent;
            return;
        }
        auto* self = static_cast<Bus*>(data);
        // Only a bus that runs already: a desktop without screen readers gets none started.
        g_dbus_connection_call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                               G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, self->cancel, gotAddress,
                               self);
        // Drops the reference the finish call handed over; the call under way keeps the connection
        // alive by itself.
        g_object_unref(session);
    }

    // Second and last step of the lookup. An error, including no answer within the 5000 ms
    // allowed, means Absent, unless the request was cancelled.
    static void gotAddress(GObject* session, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(session), result, &error);
        if (!reply) {
            bool gone = cancelled(error);
            g_error_free(error);
            if (!gone) static_cast<Bus*>(data)->state = State::Absent;
            return;
        }
        // The address itself is not used; that somebody answered is what counts.
        g_variant_unref(reply);
        static_cast<Bus*>(data)->state = State::Found;
    }
};

// The published objects: the application, its frame, and an object per element shown.
struct AccessibleWindow::Tree {
    // Ties a stage element's key to its accessible object. The node sits behind a pointer, so its
    // address holds while the map changes.
    struct Entry {
        std::unique_ptr<Node> node;
        AccessibleElement element;        // as last published, in stage pixels
        const void* parentKey = nullptr;  // its dialog's, or null: the frame's
    };

    // Nodes hold pointers to the language and the origin, so one assignment in publish() reaches
    // them all, and the tree must stay at one address.
    std::string language;
    WindowOrigin origin;
    Node app, frame;
    std::map<const void*, Entry> entries;
    // Filled by the buttons' press handlers while GLib dispatches, and emptied by takePresses().
    std::vector<platform::Vector2> presses;
    const void* scene = nullptr;
    bool announced = false;
    int publishes = 0;

    // The application comes first because the frame needs it as parent. The toolkit must know the
    // root before the bridge starts, as the bridge asks ATK for it.
    explicit Tree(const std::string& title) {
        app.kind = Kind::Application;
        app.name = title;
        createAtkObject(app);
        frame.kind = Kind::Frame;
        frame.name = title;
        frame.parent = app.self;
        frame.language = app.language = &language;
        frame.origin = &origin;
        createAtkObject(frame);
        app.children.push_back(frame.self);
        installToolkit(app.self);
        atk_bridge_adaptor_init(nullptr, nullptr);
    }
    // Undoes the constructor backwards: the bridge stops while the objects still exist, then the
    // elements, the frame and finally the application are released, the toolkit letting go of the
    // root before that last step.
    ~Tree() {
        atk_bridge_adaptor_cleanup();
        for (auto& [key, entry] : entries) releaseAtkObject(entry.node->self);
        entries.clear();
        app.children.clear();
        releaseAtkObject(frame.self);
        installToolkit(nullptr);
        releaseAtkObject(app.self);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // A negative parent means the frame; otherwise it is an index into this view. The parent must
    // already have an entry, or at() throws, so a new dialog has to stand before its children in
    // the view.
    Node& parentOf(const platform::AccessibleView& view, const AccessibleElement& e) {
        if (e.parent < 0) return frame;
        return *entries.at(view.elements[std::size_t(e.parent)].key).node;
    }
    // The key, unlike the index, stays comparable from one frame to the next, when elements before
    // the dialog may have come or gone.
    const void* parentKey(const platform::AccessibleView& view, const AccessibleElement& e) const {
        return e.parent < 0 ? nullptr : view.elements[std::size_t(e.parent)].key;
    }

    // Turns stage pixels into window units. With the stage at x 100, an element at x 50 and 2
    // pixels per unit, the result is (100 + 50) / 2 = 75, and a width of 40 becomes 20. A scale of
    // zero or less counts as 1.
    ScreenRect inWindow(const ScreenRect& r, const WindowGeometry& g) const {
        float s = g.pixelsPerUnit > 0 ? g.pixelsPerUnit : 1;
        return {(float(g.stage.x) + r.x) / s, (float(g.stage.y) + r.y) / s, r.w / s, r.h / s};
    }

    // Called on each publish once the waiting is over, so an unchanged state must return without
    // signals. The field is set first, so whoever asks during a signal reads the new state.
    void setActive(bool active) {
        if (active == frame.active) return;
        frame.active = active;
        atk_object_notify_state_change(frame.self, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(frame.self, active ? "activate" : "deactivate");
    }

    // Elements gone, or now held by another dialog, leave with a children-changed signal.
    void removeGone(const platform::AccessibleView& view) {
        std::map<const void*, std::pair<const void*, AccessibleElement::Role>> now;
        for (const AccessibleElement& e : view.elements) now[e.key] = {parentKey(view, e), e.role};
        for (auto it = entries.begin(); it != entries.end();) {
            auto kept = now.find(it->first);
            // A changed role also ends the entry, since an object's kind is set only when it is
            // created; publish() then makes a new one under the same key.
            if (kept != now.end() && kept->second == std::pair(it->second.parentKey, it->second.element.role)) {
                ++it;
                continue;
            }
            Node& n = *it->second.node;
            // The parent may have been erased earlier in this same loop, as the map is ordered by
            // key and not by depth. The child is then released without a signal of its own.
            if (Node* p = nodeFor(n.parent)) {
                auto at = std::find(p->children.begin(), p->children.end(), n.self);
                if (at != p->children.end()) {
                    // The index must be taken before the erase, as the signal tells the place the
                    // child had.
                    gint index = gint(at - p->children.begin());
                    p->children.erase(at);
                    emitChildChange(p->self, "children-changed::remove", index, n.self);
                }
            }
            // The object is released while its node still exists; erasing the entry destroys the
            // node.
            releaseAtkObject(n.self);
            it = entries.erase(it);
        }
    }

    // Compares addresses only and never follows the pointer, so an object already released is
    // simply not found. The application's object gives null as well.
    Node* nodeFor(AtkObject* object) {
        if (!object) return nullptr;
        if (object == frame.self) return &frame;
        for (auto& [key, entry] : entries)
            if (entry.node->self == object) return entry.node.get();
        return nullptr;
    }

    static long indexOf(const platform::AccessibleView& view, const void* key) {
        for (std::size_t i = 0; i < view.elements.size(); ++i)
            if (view.elements[i].key == key) return long(i);
        return -1;
    }

    // Brings a kept object up to date, signalling only what differs. Focus is left to publish(),
    // which has to order it across all elements.
    void update(Entry& entry, const AccessibleElement& e, const ScreenRect& rect) {
        Node& n = *entry.node;
        if (n.name != e.name) {
            if (n.kind == Kind::Label) {
                // Removal is told with the old text, before the name changes, and then the
                // insertion with the new. Lengths count characters, not bytes: "né" is 2, though
                // it takes 3 bytes in UTF-8.
                g_signal_emit_by_name(n.self, "text-remove", 0, g_utf8_strlen(n.name.c_str(), -1), n.name.c_str());
                g_signal_emit_by_name(n.self, "text-insert", 0, g_utf8_strlen(e.name.c_str(), -1), e.name.c_str());
            }
            n.name = e.name;
            atk_object_set_name(n.self, n.name.c_str());
        }
        if (!sameRect(n.rect, rect)) {
            n.rect = rect;
            // The signal carries whole units, cut towards zero, so 12.7 is told as 12, while the
            // node keeps the fraction.
            AtkRectangle r{gint(rect.x), gint(rect.y), gint(rect.w), gint(rect.h)};
            g_signal_emit_by_name(n.self, "bounds-changed", &r);
            g_signal_emit_by_name(n.self, "visible-data-changed");
        }
        // Kept in stage pixels even when nothing was signalled, because a press reads its point
        // from here.
        entry.element = e;
    }

    // Builds the object for a key that has no entry yet. It starts without focus, so that
    // publish() sees a difference and signals the focus after the object has been told as added.
    Entry& create(const platform::AccessibleView& view, const AccessibleElement& e, const ScreenRect& rect) {
        auto node = std::make_unique<Node>();
        node->kind = kindOf(e.role);
        node->name = e.name;
        node->rect = rect;
        node->parent = parentOf(view, e).self;
        node->language = &language;
        node->origin = &origin;
        const void* key = e.key;
        if (node->kind == Kind::Button)
            node->press = [this, key] {
                // Looked up by key at press time, so the point follows the button's latest place
                // and a button already gone answers false. A button at x 100 with width 40 is
                // pressed at x 120.
                auto it = entries.find(key);
                if (it == entries.end()) return false;
                const ScreenRect& r = it->second.element.rect;
                presses.push_back({r.centerX(), r.centerY()});
                return true;
            };
        createAtkObject(*node);
        Entry& entry = entries[key];
        entry.node = std::move(node);
        entry.element = e;
        entry.element.focused = false;
        entry.parentKey = parentKey(view, e);
        return entry;
    }

    // What a dialog says when it appears: its texts in reading order.
    static std::string dialogText(const platform::AccessibleView& view, std::size_t dialog) {
        // Only labels directly inside the dialog count, joined by line breaks; its buttons are
        // left out. A dialog without labels gives an empty text, which announce() drops.
        std::string told;
        for (const AccessibleElement& e : view.elements)
            if (e.parent == int(dialog) && e.role == AccessibleElement::Role::Label)
                told += (told.empty() ? "" : "\n") + e.name;
        return told;
    }

    void announce(const std::string& text) {
        if (!text.empty()) g_signal_emit_by_name(frame.self, "announcement", text.c_str());
    }

    // The order matters: shared values first, then removals, creations and updates, then the child
    // lists, and only after those the focus and the announcements, so that a reader hears about
    // objects it can already find.
    void publish(const platform::AccessibleView& view, const WindowGeometry& g) {
        language = view.language;
        origin = {g.x, g.y};
        frame.rect = {0, 0, float(g.width), float(g.height)};
        // The first 30 publishes leave the frame inactive; the 31st is the first to pass on the
        // window's real state.
        if (++publishes > kPublishesBeforeActive) setActive(g.active);
        // Must run before the lookups below: an element that changed dialogs loses its old entry
        // here and is then created anew under its new parent.
        removeGone(view);

        std::vector<const void*> added;
        for (const AccessibleElement& e : view.elements) {
            ScreenRect rect = inWindow(e.rect, g);
            auto it = entries.find(e.key);
            if (it == entries.end()) {
                create(view, e, rect);
                added.push_back(e.key);
            } else {
                update(it->second, e, rect);
            }
        }
        // The children in reading order, then the new ones told with their places.
        frame.children.clear();
        // All lists are emptied before any is filled, since a dialog and its children may stand
        // anywhere in the map's order.
        for (auto& [key, entry] : entries) entry.node->children.clear();
        for (const AccessibleElement& e : view.elements)
            parentOf(view, e).children.push_back(entries.at(e.key).node->self);
        // Told only once every list is complete, so each index is the final one: two new elements
        // at the start of a list are told as 0 and 1.
        for (const void* key : added) {
            Node& n = *entries.at(key).node;
            Node& p = *nodeFor(n.parent);
            auto at = std::find(p.children.begin(), p.children.end(), n.self);
            emitChildChange(p.self, "children-changed::add", gint(at - p.children.begin()), n.self);
        }
        // Focus leaves one button before it reaches the next.
        for (int pass = 0; pass < 2; ++pass)
            for (const AccessibleElement& e : view.elements) {
                Entry& entry = entries.at(e.key);
                bool now = e.focused;
                // The first pass handles only losses and the second only gains. When focus moves
                // from A to B, pass 0 clears A and skips B, then pass 1 sets B.
                if (entry.node->focused == now || now != (pass == 1)) continue;
                entry.node->focused = now;
                atk_object_notify_state_change(entry.node->self, ATK_STATE_FOCUSED, now);
            }
        for (const void* key : added) {
            long i = indexOf(view, key);
            if (view.elements[std::size_t(i)].role == AccessibleElement::Role::Dialog)
                announce(dialogText(view, std::size_t(i)));
        }
        // A new scene may speak again. The flag is set only when an announcement is present, so
        // one that arrives some frames into the scene is still made, and later changes of its text
        // within that scene are not.
        if (view.scene != scene) scene = view.scene, announced = false;
        if (view.announcement && !announced) {
            announced = true;
            announce(*view.announcement);
        }
    }
};

// Three outcomes: a named accessibility bus is taken at once, a known session bus is asked, and
// otherwise bus_ stays null, which makes iterate() return at once and keeps the tree from ever
// being built.
AccessibleWindow::AccessibleWindow(std::string title) : title_(std::move(title)) {
    if (bridgeRefused()) return;
    const char* named = std::getenv("AT_SPI_BUS_ADDRESS");
    bool givenBus = named && *named;
    if (givenBus || sessionBusKnown()) bus_ = std::make_unique<Bus>(givenBus);
}

// The tree takes its objects off the bridge first; dropping the bus then cancels a request still
// under way.
AccessibleWindow::~AccessibleWindow() {
    tree_.reset();
    bus_.reset();
}

// To be called each frame, also after publishing, since readers' calls arrive through the same
// context. The loop ends early as soon as nothing is ready.
void AccessibleWindow::iterate() {
    if (!bus_) return;
    for (int i = 0; i < kDispatchesPerFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // Checked after the dispatching, so an answer that came in during this call builds the tree in
    // the same frame.
    if (!tree_ && bus_->state == Bus::State::Found) tree_ = std::make_unique<Tree>(title_);
    // No accessibility bus: nothing will ever be published, and the frames owe GLib nothing more.
    if (bus_->state == Bus::State::Absent) bus_.reset();
}

bool AccessibleWindow::published() const { return tree_ != nullptr; }

// Does nothing until the tree exists, so it may be called before the bus has answered.
void AccessibleWindow::publish(const platform::AccessibleView& view, const WindowGeometry& geometry) {
    if (tree_) tree_->publish(view, geometry);
}

// Swaps in an empty list, so each press is handed out once, in the order it was asked for.
std::vector<platform::Vector2> AccessibleWindow::takePresses() {
    if (!tree_) return {};
    return std::exchange(tree_->presses, {});
}

}  // namespace a11y
