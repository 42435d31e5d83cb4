// Application control: quit, open an address, the editor flag, killing the process.
#pragma once

#include <functional>
#include <string>

namespace platform {

class EventLog;

class Application {
public:
    Application(EventLog& events, std::function<void(const std::string&)> urlOpener,
                std::function<void(const std::string&)> clipboard, bool editor);

    // Ends the app in an orderly way after the current frame.
    void quit();
    bool quitRequested() const { return quit_; }
    // Hands an address to the desktop (or records it, headless).
    void openURL(const std::string& url);
    // Opens the app's page in the store: the screen's own store address, or where this build
    // has a page of its own (the desktop's software centre), that page instead.
    void openStorePage(const std::string& storeAddress);
    void setStorePage(std::string page) { storePage_ = std::move(page); }
    // Puts text on the desktop's clipboard (recorded, headless).
    void copyToClipboard(const std::string& text);
    // Told after each copy to the clipboard (the program answers it with a note).
    void setCopyListener(std::function<void()> heard) { copied_ = std::move(heard); }
    // Saves the day's card, a picture to share, where the desktop keeps pictures; recorded with
    // the file written or why not. A run without a way to draw the card records only that.
    void saveCard();
    // How this run draws and writes the card: returns the file; throws std::exception with one line.
    void setCardSaver(std::function<std::string()> saver) { cardSaver_ = std::move(saver); }
    // Whether the app runs inside the engine's editor (--editor).
    bool isEditor() const { return editor_; }
    // Ends the current process at once with status 0: no clean-up, no saving, no orderly quit.
    void killProcess();
    // Tests replace the real kill so that the process under test survives it.
    void setKiller(std::function<void()> killer) { killer_ = std::move(killer); }
    bool killed() const { return killed_; }

private:
    EventLog& events_;
    std::function<void(const std::string&)> urlOpener_;
    std::function<void(const std::string&)> clipboard_;
    std::function<void()> copied_;
    std::function<std::string()> cardSaver_;
    std::string storePage_;
    std::function<void()> killer_;
    bool editor_;
    bool quit_ = false;
    bool killed_ = false;
};

}  // namespace platform
