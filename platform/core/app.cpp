// Quitting, opening addresses and killing the process, each recorded as an event.
#include "platform/app.h"

#include <csignal>
#include <unistd.h>

#include "platform/events.h"

namespace platform {

Application::Application(EventLog& events, std::function<void(const std::string&)> urlOpener, bool editor)
    : events_(events), urlOpener_(std::move(urlOpener)), editor_(editor) {}

void Application::quit() {
    if (!quit_) events_.record("app.quit");
    quit_ = true;
}

void Application::openURL(const std::string& url) {
    events_.record("url.open", url);
    if (urlOpener_) urlOpener_(url);
}

void Application::killProcess() {
    events_.record("process.kill");
    killed_ = true;
    if (killer_) {
        killer_();
        return;
    }
    ::kill(::getpid(), SIGKILL);
}

}  // namespace platform
