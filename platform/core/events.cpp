// Recording events and echoing each as one line on standard error.
#include "platform/events.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/printable.h"

namespace platform {

void EventLog::record(const std::string& kind, const std::string& detail) {
    int frame = frame_ ? frame_() : 0;
    events_.push_back({frame, kind, detail});
    if (echo_) {
        // One line per event, even for details that hold line breaks or terminal escapes.
        std::fprintf(stderr, "sooth: frame %d: %s%s%s\n", frame, printable(kind).c_str(), detail.empty() ? "" : " ",
                     printable(detail, "\\n").c_str());
        std::fflush(stderr);
    }
}

int EventLog::count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events_) n += e.kind == kind;
    return n;
}

void Log::line(const std::string& text) { events_.record("log", text); }

}  // namespace platform
