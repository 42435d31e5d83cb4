// Keeping copied text on the X clipboard after the program ends: the clipboard's content lives in
// the program that owns it, so before quitting the program hands it to the desktop's clipboard
// manager, where one runs (the freedesktop CLIPBOARD_MANAGER / SAVE_TARGETS handover).
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace platform::sdl {

enum class Handover {
    Saved,      // the manager took the text
    NoManager,  // no clipboard manager runs: the text goes with the program
    NotOurs,    // something else was copied since: nothing to hand over
    Refused,    // the manager answered without taking it
    NoAnswer,   // the manager did not answer in time
};

// One X connection of its own beside SDL's, opened only where SDL draws on X11.
class ClipboardHandover {
public:
    // For the display in DISPLAY; null when there is none.
    static std::unique_ptr<ClipboardHandover> open(const char* displayName = nullptr);
    ~ClipboardHandover();
    ClipboardHandover(const ClipboardHandover&) = delete;
    ClipboardHandover& operator=(const ClipboardHandover&) = delete;

    // Right after the text went onto the clipboard: remembers it and the window that now owns
    // the clipboard, so that at the end only a clipboard still holding it is handed over.
    void copied(const std::string& text);
    // Hands the remembered text to the clipboard manager, if the clipboard still holds it and a
    // manager runs, serving the manager's requests until it answers or `limit` has passed.
    Handover handOver(std::chrono::milliseconds limit);

private:
    struct Connection;
    explicit ClipboardHandover(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
    std::string text_;
    unsigned long owner_ = 0;  // the X window that owned the clipboard after the copy
};

}  // namespace platform::sdl
