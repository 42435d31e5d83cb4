// The clipboard-manager handover over Xlib: take the clipboard on a window of our own, ask the
// manager to save its targets, and answer the manager's requests for the text until it replies.
#include "sdl/clipboard_handover.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {

namespace {

// A requestor may vanish while it is served; Xlib's default handler would end the program.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct ClipboardHandover::Connection {
    Display* display = nullptr;
    Window window = None;
    Atom clipboard = None, manager = None, saveTargets = None, targets = None, multiple = None, atomPair = None,
         utf8 = None, plainUtf8 = None, property = None;

    ~Connection() {
        if (!display) return;
        if (window != None) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    // A server time for taking the clipboard: the time of a property change of our own window.
    Time serverTime() {
        XChangeProperty(display, window, property, XA_ATOM, 32, PropModeAppend, nullptr, 0);
        XEvent e;
        XWindowEvent(display, window, PropertyChangeMask, &e);
        return e.xproperty.time;
    }

    bool isText(Atom target) const { return target == utf8 || target == plainUtf8; }

    // Writes one target of the text onto the requestor's property; false for a target we lack.
    bool convert(Window requestor, Atom target, Atom into, const std::string& text) const {
        if (target == targets) {
            const Atom offered[] = {targets, multiple, utf8, plainUtf8};
            XChangeProperty(display, requestor, into, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
            return true;
        }
        // Texts past one request would need the incremental transfer: a fortune sentence never is.
        long room = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display)) * 4 - 64;
        if (!isText(target) || long(text.size()) > room) return false;
        XChangeProperty(display, requestor, into, target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        return true;
    }

    // MULTIPLE: the requestor's property lists (target, property) pairs; a pair we cannot
    // convert gets None for its property.
    bool convertMultiple(Window requestor, Atom into, const std::string& text) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, requestor, into, 0, 1024, False, atomPair, &type, &format, &count, &after,
                               &data) != Success ||
            !data || format != 32) {
            if (data) XFree(data);
            return false;
        }
        std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        XFree(data);
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == multiple || !convert(requestor, pairs[i], pairs[i + 1], text)) pairs[i + 1] = None;
        XChangeProperty(display, requestor, into, atomPair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
        return true;
    }

    void serve(const XSelectionRequestEvent& r, const std::string& text) const {
        // Clients of old ask with no property: the target names it.
        Atom into = r.property == None ? r.target : r.property;
        bool done = false;
        if (r.selection == clipboard && r.owner == window)
            done = r.target == multiple ? convertMultiple(r.requestor, into, text)
                                        : convert(r.requestor, r.target, into, text);
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.property = done ? into : None;
        reply.xselection.time = r.time;
        XSendEvent(display, r.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
};

std::unique_ptr<ClipboardHandover> ClipboardHandover::open(const char* displayName) {
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(displayName);
    if (!x->display) return nullptr;
    Display* d = x->display;
    x->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, x->window, PropertyChangeMask);
    x->clipboard = XInternAtom(d, "CLIPBOARD", False);
    x->manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    x->saveTargets = XInternAtom(d, "SAVE_TARGETS", False);
    x->targets = XInternAtom(d, "TARGETS", False);
    x->multiple = XInternAtom(d, "MULTIPLE", False);
    x->atomPair = XInternAtom(d, "ATOM_PAIR", False);
    x->utf8 = XInternAtom(d, "UTF8_STRING", False);
    x->plainUtf8 = XInternAtom(d, "text/plain;charset=utf-8", False);
    x->property = XInternAtom(d, "SOOTH_CLIPBOARD_SAVE", False);
    return std::unique_ptr<ClipboardHandover>(new ClipboardHandover(std::move(x)));
}

ClipboardHandover::ClipboardHandover(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

ClipboardHandover::~ClipboardHandover() = default;

void ClipboardHandover::copied(const std::string& text) {
    text_ = text;
    owner_ = XGetSelectionOwner(x_->display, x_->clipboard);
}

Handover ClipboardHandover::handOver(std::chrono::milliseconds limit) {
    Display* d = x_->display;
    if (text_.empty() || owner_ == None || XGetSelectionOwner(d, x_->clipboard) != owner_) return Handover::NotOurs;
    if (XGetSelectionOwner(d, x_->manager) == None) return Handover::NoManager;
    auto previous = XSetErrorHandler(ignoreXErrors);
    Handover result = Handover::NoAnswer;
    Time now = x_->serverTime();
    XSetSelectionOwner(d, x_->clipboard, x_->window, now);
    if (XGetSelectionOwner(d, x_->clipboard) != x_->window) {
        XSetErrorHandler(previous);
        return Handover::NotOurs;
    }
    // The targets to save, as the manager may read them from our window.
    const Atom saved[] = {x_->utf8, x_->plainUtf8};
    XChangeProperty(d, x_->window, x_->property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(saved), 2);
    XConvertSelection(d, x_->manager, x_->saveTargets, x_->property, x_->window, now);
    XFlush(d);
    auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    while (!answered) {
        if (XPending(d) == 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            ::poll(&p, 1, int(left.count()));
            if (XPending(d) == 0) continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) x_->serve(e.xselectionrequest, text_);
        if (e.type == SelectionNotify && e.xselection.selection == x_->manager) {
            answered = true;
            result = e.xselection.property == None ? Handover::Refused : Handover::Saved;
        }
    }
    XSync(d, False);
    XSetErrorHandler(previous);
    return result;
}

}  // namespace platform::sdl
