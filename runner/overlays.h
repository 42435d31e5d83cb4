// What the program lays over a screen, as interface elements of the frame's render list: the
// house ad while it is shown, and the short note that answers a copy to the clipboard ("Copied")
// or a saved card ("Saved" and where), fading in over the stage's lower part.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "house_ad_offer.h"

namespace platform {
class Engine;
}

namespace runner {

// The short note that answers the latest copy to the clipboard or saved card: which, at what
// game time, and the card's file (empty for a copy or a card not saved).
struct ShownNote {
    enum Kind { Copied, Saved, NotSaved } kind;
    double at;
    std::string file;
};

// What the overlays keep of the run: the latest note.
class Overlays {
public:
    const std::optional<ShownNote>& note() const { return note_; }
    void show(ShownNote note) { note_ = std::move(note); }
    // The card saver with its note: the file saved, or that it was not (the saver's failure is
    // thrown on).
    std::function<std::string()> noting(std::function<std::string()> saver);

private:
    std::optional<ShownNote> note_;
    std::function<double()> now_;
    friend std::shared_ptr<Overlays> addOverlays(platform::Engine& engine, HouseAdOffer offer);
};

// Lays the house ad (with the offer's words, read when it first shows) and the note over every
// frame the engine's lists are taken for, offers the ad to screen readers as a dialog while it
// shows, and notes each copy to the clipboard.
std::shared_ptr<Overlays> addOverlays(platform::Engine& engine, HouseAdOffer offer = HouseAdOffer::MorningNotification);

// The note's words and timing.
class ScreenNote {
public:
    static constexpr double kSeconds = 1.6;
    // A note with a file to read stays longer.
    static constexpr double kSecondsWithFile = 4.0;
    // The note's opacity at `since` seconds after the copy, for a note shown `seconds` long: 0
    // before and after it shows.
    static float alphaAt(double since, double seconds = kSeconds);
    using Table = std::vector<std::pair<std::string, std::string>>;
    // The words for a language code (Java-style, "in", "pt-BR"): its own entry, else its base
    // language's, else the English words given.
    static std::string wordsFor(const Table& table, const std::string& language, const std::string& english);
    // One "code<TAB>words" a line. A table that cannot be read (missing, not a regular file, too
    // large) leaves the English words, with one warning on standard error.
    static Table readTable(const std::string& path);
    // A file as the note shows it: the home folder as "~".
    static std::string shownFile(const std::string& file, const char* home);
};

}  // namespace runner
