// What a screen reader is offered of the stage: its shown texts and pressable buttons, in reading
// order, with the dialogs that hold some of them. Taken from the scene once per frame by a
// backend that publishes it; the scene itself only says what it shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform {

class Engine;

struct AccessibleElement {
    enum class Role : unsigned char { Label, Button, Dialog };
    Role role = Role::Label;
    // What the element is (its scene object): the same from frame to frame while it shows.
    const void* key = nullptr;
    // A label's text as shown; a button's text, else its accessible name; a dialog's first text.
    std::string name;
    ScreenRect rect;  // stage pixels
    // The index of the dialog holding it in AccessibleView::elements, or -1: the window itself.
    int parent = -1;
    bool focused = false;  // the keyboard focus ring is around it
};

// What an overlay laid over the scene offers a reader while it shows: its elements in stage
// pixels, with keys of its own and parents as indices into this list (a dialog before what it
// holds), and whether it covers the scene, whose elements are then not offered at all.
struct OverlayAccess {
    std::vector<AccessibleElement> elements;
    bool covers = false;
};

struct AccessibleView {
    // Top to bottom, then in the direction of the language; each dialog before what it holds.
    std::vector<AccessibleElement> elements;
    std::string language;  // the interface's language code, as the screens were told it
    bool rightToLeft = false;
    // Once every text the scene marks as announced shows: those texts in the scene's order.
    std::optional<std::string> announcement;
    const void* scene = nullptr;  // a new scene is a new page: its announcement is made again
};

// Fills view with what the engine's stage shows now, and what its overlays offer, merged in
// reading order. Hidden and fully transparent elements are left out, and so are buttons that a
// touch at their centre would not press.
void describeStage(Engine& engine, AccessibleView& view);

// Whether texts of this language code ("ar", "he_IL") run from right to left.
bool rightToLeftLanguage(const std::string& code);

}  // namespace platform
