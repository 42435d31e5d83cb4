// Recording events and echoing each as one line on standard error.
#include "platform/events.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/printable.h"

namespace platform {

EventLog::EventLog(std::function<int()> frameSource, bool echo) : frame_(std::move(frameSource)), echo_(echo) {
    constexpr std::size_t kEvents = 256, kKind = 32, kDetail = 96;
    events_.reserve(kEvents);
    spare_.resize(kEvents);
    for (Event& e : spare_) e.kind.reserve(kKind), e.detail.reserve(kDetail);
}

void EventLog::record(const std::string& kind, const std::string& detail) {
    int frame = frame_ ? frame_() : 0;
    if (spare_.empty()) {
        events_.push_back({frame, kind, detail});
    } else {
        // Moved, the spare's storage comes along; assigned, the texts reuse it.
        events_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        Event& e = events_.back();
        e.frame = frame, e.kind = kind, e.detail = detail;
    }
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
