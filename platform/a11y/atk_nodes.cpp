// ATK object types over the tree's nodes: children, states and locale for all, extents for what
// the window shows, text for labels, one "press" action for buttons, window signals for the frame.
#include "a11y/atk_nodes.h"

#include <algorithm>

#include "a11y/text_segments.h"

namespace a11y {

namespace {

// Every type shares one instance layout: the ATK object and the node it speaks for.
struct SoothAtkObject {
    // The ATK object has to stay the first member: GObject hands out a pointer to the start of the
    // instance, and nodeOf casts that same address back to this struct.
    AtkObject parent;
    // Borrowed, not owned. GObject zero-fills a new instance, so this is null until
    // createAtkObject sets it and again after releaseAtkObject clears it; the callbacks take null
    // to mean a defunct object.
    Node* node;
};

// Takes an untyped pointer because ATK's interface pointers (AtkComponent, AtkText, AtkAction)
// share the object's address. Nothing checks the type, so only pass objects made by
// createAtkObject.
Node* nodeOf(gpointer object) { return reinterpret_cast<SoothAtkObject*>(object)->node; }

gint childCount(AtkObject* object) {
    Node* n = nodeOf(object);
    return n ? gint(n->children.size()) : 0;
}

// The caller owns the returned reference, as ATK expects of ref_child. The sign is tested before
// the cast, since -1 as a size_t would become a huge index.
AtkObject* refChild(AtkObject* object, gint i) {
    Node* n = nodeOf(object);
    if (!n || i < 0 || std::size_t(i) >= n->children.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(n->children[std::size_t(i)]));
}

// Searches the parent's children for this pointer at each call, so the answer follows the current
// order of that list. It is -1 without a parent, after the parent's node was released, or when the
// parent does not list the object.
gint indexInParent(AtkObject* object) {
    Node* n = nodeOf(object);
    if (!n || !n->parent) return -1;
    Node* p = nodeOf(n->parent);
    if (!p) return -1;
    auto it = std::find(p->children.begin(), p->children.end(), object);
    return it == p->children.end() ? -1 : gint(it - p->children.begin());
}

// Builds a new set from the node's present fields on each call, and the caller owns it. A change
// to focused or active therefore shows at the next query without any state stored in the object.
AtkStateSet* refStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    Node* n = nodeOf(object);
    if (!n) {
        // A released object reports this state alone; none of the visible or enabled states below
        // may be added to it.
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(set, s);
    switch (n->kind) {
        case Kind::Frame:
            atk_state_set_add_state(set, ATK_STATE_RESIZABLE);
            if (n->active) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
            break;
        case Kind::Button:
            atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
            if (n->focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
            break;
        case Kind::Dialog:
            atk_state_set_add_state(set, ATK_STATE_MODAL);
            break;
        case Kind::Label:
            atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
            break;
        case Kind::Application:
            break;
    }
    return set;
}

// The pointer refers to the tree's own string, so the caller must not free it and it lasts only
// while that string is unchanged. The result is never null.
const gchar* objectLocale(AtkObject* object) {
    Node* n = nodeOf(object);
    return n && n->language ? n->language->c_str() : "";
}

// Runs for the base type only; the derived types start from a copy of its class structure and so
// inherit these five functions.
void classInit(gpointer klass, gpointer) {
    AtkObjectClass* c = ATK_OBJECT_CLASS(klass);
    c->get_n_children = childCount;
    c->ref_child = refChild;
    c->get_index_in_parent = indexInParent;
    c->ref_state_set = refStateSet;
    c->get_object_locale = objectLocale;
}

// --- AtkComponent: the element's rectangle on the screen, in the window or in its parent.

void extents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    // The node's rectangle is relative to the window's inside, and each coordinate type only
    // shifts it. With the rectangle at (10, 20), an origin of (100, 50) gives (110, 70) on the
    // screen, and a parent at (4, 5) gives (6, 15) in the parent. A frame's parent is the
    // application, so its position stays unshifted.
    Node* n = nodeOf(component);
    *x = *y = *w = *h = 0;
    // The outputs were zeroed first, so a defunct object reports an empty rectangle rather than
    // leaving them unset.
    if (!n) return;
    float ox = 0, oy = 0;
    if (coords == ATK_XY_SCREEN && n->origin) ox = float(n->origin->x), oy = float(n->origin->y);
    if (coords == ATK_XY_PARENT && n->parent)
        if (Node* p = nodeOf(n->parent); p && p->kind != Kind::Application) ox = -p->rect.x, oy = -p->rect.y;
    *x = gint(n->rect.x + ox);
    *y = gint(n->rect.y + oy);
    *w = gint(n->rect.w);
    *h = gint(n->rect.h);
}

AtkLayer layer(AtkComponent* component) {
    Node* n = nodeOf(component);
    return n && n->kind == Kind::Frame ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

// The deepest element under the point: a magnifier or a mouse review finds what it points at.
AtkObject* refAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
    Node* n = nodeOf(component);
    if (!n) return nullptr;
    // Walks the children from last to first, so where siblings overlap the later one wins. A child
    // is entered only if it contains the point itself, which means a descendant lying outside its
    // parent's rectangle is not found.
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
        if (!ATK_IS_COMPONENT(*it) || !atk_component_contains(ATK_COMPONENT(*it), x, y, coords)) continue;
        // The inner result already carries a reference for the caller, so it is passed on as it
        // is; only the deepest match takes a new one.
        if (AtkObject* inner = refAccessibleAtPoint(ATK_COMPONENT(*it), x, y, coords)) return inner;
        return ATK_OBJECT(g_object_ref(*it));
    }
    return nullptr;
}

// The contains, position and size entries keep ATK's defaults, which work from get_extents. The
// hit test above therefore depends on extents being right.
void componentInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkComponentIface*>(iface);
    i->get_extents = extents;
    i->get_layer = layer;
    i->ref_accessible_at_point = refAccessibleAtPoint;
}

// --- AtkText: a label's text as shown, by character, word, sentence or line.

const std::string& textOf(gpointer text) {
    // Static because the function returns a reference, which must still be valid after the return
    // when there is no node.
    static const std::string kNone;
    Node* n = nodeOf(text);
    return n ? n->name : kNone;
}

// Offsets count characters, not bytes, and characters() clamps them: for "Play", 1 to 3 gives
// "la". The caller frees the copy with g_free.
gchar* getText(AtkText* text, gint start, gint end) { return g_strdup(characters(textOf(text), start, end).c_str()); }
gint getCharacterCount(AtkText* text) { return characterCount(textOf(text)); }
gint getCaretOffset(AtkText*) { return 0; }
// An offset at or past the end selects nothing and gives 0.
gunichar getCharacterAtOffset(AtkText* text, gint offset) {
    std::string c = characters(textOf(text), offset, offset + 1);
    return c.empty() ? 0 : g_utf8_get_char(c.c_str());
}

// Shared by both lookup calls below. For "Play now" at offset 1, the word piece is "Play " with
// start 0 and end 5; at offset 8 it is an empty string with both at 8. The outputs are written
// unconditionally, and the caller frees the string.
gchar* pieceOf(AtkText* text, gint offset, Segment segment, gint* start, gint* end) {
    TextPiece piece = pieceAt(textOf(text), offset, segment);
    *start = piece.start;
    *end = piece.end;
    return g_strdup(piece.text.c_str());
}

gchar* getStringAtOffset(AtkText* text, gint offset, AtkTextGranularity g, gint* start, gint* end) {
    // Line and paragraph both fall through to Line, which ends only at a line break character, so
    // text wrapped on the screen still counts as one line.
    Segment s = g == ATK_TEXT_GRANULARITY_CHAR       ? Segment::Character
                : g == ATK_TEXT_GRANULARITY_WORD     ? Segment::Word
                : g == ATK_TEXT_GRANULARITY_SENTENCE ? Segment::Sentence
                                                     : Segment::Line;
    return pieceOf(text, offset, s, start, end);
}

gchar* getTextAtOffset(AtkText* text, gint offset, AtkTextBoundary b, gint* start, gint* end) {
    // The start and end forms of a boundary select the same segment, so both give the piece that
    // holds the offset.
    Segment s = b == ATK_TEXT_BOUNDARY_CHAR                                                    ? Segment::Character
                : b == ATK_TEXT_BOUNDARY_WORD_START || b == ATK_TEXT_BOUNDARY_WORD_END         ? Segment::Word
                : b == ATK_TEXT_BOUNDARY_SENTENCE_START || b == ATK_TEXT_BOUNDARY_SENTENCE_END ? Segment::Sentence
                                                                                               : Segment::Line;
    return pieceOf(text, offset, s, start, end);
}

void textInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTextIface*>(iface);
    i->get_text = getText;
    i->get_character_count = getCharacterCount;
    i->get_caret_offset = getCaretOffset;
    i->get_character_at_offset = getCharacterAtOffset;
    i->get_string_at_offset = getStringAtOffset;
    i->get_text_at_offset = getTextAtOffset;
}

// --- AtkAction: a button's press, as a touch at its centre.

constexpr const char* kPress = "press";

gint actionCount(AtkAction* action) { return nodeOf(action) ? 1 : 0; }
const gchar* actionName(AtkAction*, gint i) { return i == 0 ? kPress : nullptr; }
const gchar* actionDescription(AtkAction*, gint i) { return i == 0 ? "" : nullptr; }
gboolean doAction(AtkAction* action, gint i) {
    Node* n = nodeOf(action);
    // The order of the tests matters: press is checked before the call because calling an empty
    // std::function throws. TRUE means that press itself reported success.
    return i == 0 && n && n->press && n->press() ? TRUE : FALSE;
}

void actionInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkActionIface*>(iface);
    i->get_n_actions = actionCount;
    i->get_name = actionName;
    i->get_localized_name = actionName;
    i->get_description = actionDescription;
    i->do_action = doAction;
}

// The window interface has only signals (activate, deactivate, ...): the frame emits them.
void windowInit(gpointer, gpointer) {}

// The name is interned without a copy, so it must live as long as the process, as a literal does.
// The class size is AtkObjectClass for every type because none adds class fields.
GType registerType(GType parent, const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> ifaces) {
    GType type = g_type_register_static_simple(parent, g_intern_static_string(name), sizeof(AtkObjectClass),
                                               parent == ATK_TYPE_OBJECT ? classInit : nullptr, sizeof(SoothAtkObject),
                                               nullptr, GTypeFlags(0));
    for (auto [iface, init] : ifaces) {
        // A local is enough here, since GObject keeps its own copy of the interface info.
        GInterfaceInfo info{init, nullptr, nullptr};
        g_type_add_interface_static(type, iface, &info);
    }
    return type;
}

struct Types {
    GType base, placed, frame, label, button;
};

const Types& types() {
    // The static runs the registration once, which GObject requires as a type name cannot be
    // registered twice. Each parent comes before its children because its GType is passed on to
    // them.
    static const Types t = [] {
        Types r{};
        r.base = registerType(ATK_TYPE_OBJECT, "SoothAccessible", {});
        r.placed = registerType(r.base, "SoothPlacedAccessible", {{ATK_TYPE_COMPONENT, componentInit}});
        r.frame = registerType(r.placed, "SoothFrameAccessible", {{ATK_TYPE_WINDOW, windowInit}});
        r.label = registerType(r.placed, "SoothLabelAccessible", {{ATK_TYPE_TEXT, textInit}});
        r.button = registerType(r.placed, "SoothButtonAccessible", {{ATK_TYPE_ACTION, actionInit}});
        return r;
    }();
    return t;
}

}  // namespace

// The node's address is stored, so the node must not move while the object is in use. This sets
// the parent link only: the caller must also add the object to the parent's children, or
// indexInParent gives -1. The returned reference is given up through releaseAtkObject.
AtkObject* createAtkObject(Node& node) {
    const Types& t = types();
    // These starting values are the ones a dialog keeps; the other kinds replace both.
    GType type = t.placed;
    AtkRole role = ATK_ROLE_DIALOG;
    switch (node.kind) {
        case Kind::Application:
            type = t.base, role = ATK_ROLE_APPLICATION;
            break;
        case Kind::Frame:
            type = t.frame, role = ATK_ROLE_FRAME;
            break;
        case Kind::Label:
            type = t.label, role = ATK_ROLE_LABEL;
            break;
        case Kind::Button:
            type = t.button, role = ATK_ROLE_PUSH_BUTTON;
            break;
        case Kind::Dialog:
            break;
    }
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    // Set before the ATK calls below, since the object answers as defunct while its node is null.
    reinterpret_cast<SoothAtkObject*>(object)->node = &node;
    node.self = object;
    atk_object_initialize(object, nullptr);
    atk_object_set_role(object, role);
    // ATK copies the name here, while the text functions read node.name live. Code that changes a
    // node's name later has to set it on the object too.
    atk_object_set_name(object, node.name.c_str());
    if (node.parent) atk_object_set_parent(object, node.parent);
    return object;
}

void releaseAtkObject(AtkObject* object) {
    // Cleared before the notification, so a listener that queries the object in response already
    // finds it defunct. The reference is dropped last because the notification still needs the
    // object, which may live on under other holders.
    reinterpret_cast<SoothAtkObject*>(object)->node = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

}  // namespace a11y
