// Quitting, opening addresses and killing the process, each recorded as an event.
#include "platform/app.h"

#include <unistd.h>
#include <exception>

#include "platform/events.h"

namespace platform {

// Most requests are recorded as an event first and then passed to a handler, so the log shows the
// attempt even when no handler was supplied. Saving the card goes the other way round, since its
// event carries the outcome. Quitting sets a flag for the frame loop to notice, while killing acts
// at once.
Application::Application(EventLog& events, std::function<void(const std::string&)> urlOpener,
                         std::function<void(const std::string&)> clipboard, bool editor)
    : events_(events), urlOpener_(std::move(urlOpener)), clipboard_(std::move(clipboard)), editor_(editor) {}

void Application::copyToClipboard(const std::string& text) {
    events_.record("clipboard.copy", text);
    if (clipboard_) clipboard_(text);
    if (copied_) copied_();
}

void Application::saveCard() {
    if (!cardSaver_) {
        events_.record("card.save", "not saved: this run cannot draw the card");
        return;
    }
    try {
        // The saver runs before record is entered, so a throw leaves just the "not saved" event
        // below.
        events_.record("card.save", cardSaver_());
    } catch (const std::exception& e) {
        events_.record("card.save", std::string("not saved: ") + e.what());
    }
}

void Application::quit() {
    // Repeated calls leave a single app.quit event.
    if (!quit_) events_.record("app.quit");
    quit_ = true;
}

void Application::openURL(const std::string& url) {
    events_.record("url.open", url);
    if (urlOpener_) urlOpener_(url);
}

void Application::openStorePage(const std::string& storeAddress) {
    openURL(storePage_.empty() ? storeAddress : storePage_);
}

void Application::killProcess() {
    events_.record("process.kill");
    killed_ = true;
    if (killer_) {
        killer_();
        return;
    }
    // Ended at once as a kill would end it (no destructors, no buffers flushed, nothing more
    // written: the store's writes are durable when they return), but with success, so that a
    // shell does not report a killed program.
    ::_exit(0);
}

}  // namespace platform
