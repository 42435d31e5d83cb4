// The short note that answers a copy to the clipboard ("Copied") or a saved card ("Saved" and
// where): it fades in over the stage's lower part, stays a moment and fades out. Its words come
// from a table of languages for each kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gl/gpu.h"
#include "platform/assets.h"
#include "platform/engine.h"

namespace platform::gl {

class CopiedNote {
public:
    static constexpr double kSeconds = 1.6;
    // A note with a file to read stays longer.
    static constexpr double kSecondsWithFile = 4.0;
    explicit CopiedNote(Gpu& gpu) : gpu_(gpu) {}
    // The note's opacity at `since` seconds after the copy, for a note shown `seconds` long: 0
    // before and after it shows.
    static float alphaAt(double since, double seconds = kSeconds);
    // The words for a language code (Java-style, "in", "pt-BR"): its own entry, else its base
    // language's, else the English words given.
    static std::string wordsFor(const std::vector<std::pair<std::string, std::string>>& table,
                                const std::string& language, const std::string& english);
    using Table = std::vector<std::pair<std::string, std::string>>;
    // One "code<TAB>words" a line. A table that cannot be read (missing, not a regular file, too
    // large) leaves the English words, with one warning on standard error.
    static Table readTable(const std::string& path);
    // A file as the note shows it: the home folder as "~".
    static std::string shownFile(const std::string& file, const char* home);
    // Draws the note on a stage of this size at game time `now`.
    void draw(const AssetCache& assets, const std::string& language, const Engine::Note& note, double now, int width,
              int height);

private:
    const Table& table(const AssetCache& assets, const std::string& file);
    Gpu& gpu_;
    std::map<std::string, Table> tables_;  // by file, read once
    media::TextStyle style_, fileStyle_;
};

}  // namespace platform::gl
