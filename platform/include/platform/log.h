// The engine's log: one line per call, recorded as a "log" event.
#pragma once

#include <string>

namespace platform {

class EventLog;

class Log {
public:
    explicit Log(EventLog& events) : events_(events) {}
    void line(const std::string& text);

private:
    EventLog& events_;
};

}  // namespace platform
