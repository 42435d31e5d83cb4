// The objects a screen reader finds on the accessibility bus: the application, its window and
// the window's texts, buttons and dialogs, as ATK objects over plain C++ data.
#pragma once

#include <atk/atk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace a11y {

enum class Kind : unsigned char { Application, Frame, Label, Button, Dialog };

// Where the window's inside lies on the screen, in the desktop's units.
struct WindowOrigin {
    int x = 0, y = 0;
};

// What one ATK object says. The tree that made it owns it; the object only points to it, and
// is told when it goes (a reader may hold the object a while longer: it then reads as defunct).
struct Node {
    Kind kind = Kind::Label;
    std::string name;
    platform::ScreenRect rect;  // in the window's inside, in the desktop's units
    bool focused = false;
    bool active = false;  // the frame: the window has the keyboard
    AtkObject* self = nullptr;
    AtkObject* parent = nullptr;
    std::vector<AtkObject*> children;
    const std::string* language = nullptr;  // the interface's, kept by the tree
    const WindowOrigin* origin = nullptr;   // kept by the tree
    std::function<bool()> press;            // a button's one action
};

// A new ATK object of the kind, over the node (which must outlive it or be let go of first).
AtkObject* createAtkObject(Node& node);
// The node is going: the object answers as defunct from now on.
void releaseAtkObject(AtkObject* object);

// The root AtkUtil hands the bridge, and listeners for the bridge's events, installed once.
void installToolkit(AtkObject* root);

}  // namespace a11y
