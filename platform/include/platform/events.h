// What the app did, with the frame it happened in: kept for dumps and written to standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Event {
    int frame;
    std::string kind;  // ad.load, ad.show, url.open, app.quit, process.kill, audio.play, ...
    std::string detail;
};

class EventLog {
public:
    // Room for the events of a whole run is made at once, their texts included: recording one
    // in a frame allocates nothing while its kind and detail fit the room made for them.
    explicit EventLog(std::function<int()> frameSource, bool echo = true);
    // Records the event and writes one line for it at once.
    void record(const std::string& kind, const std::string& detail = {});
    const std::vector<Event>& events() const { return events_; }
    int count(const std::string& kind) const;

private:
    std::function<int()> frame_;
    bool echo_;
    std::vector<Event> events_;
    std::vector<Event> spare_;  // events with room for their texts, moved into events_ in turn
};

}  // namespace platform
