// The short "Copied" note that answers a copy to the clipboard: it fades in over the stage's
// lower part, stays a moment and fades out. Its words come from a table of languages.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "sdl/gpu.h"

namespace platform::sdl {

class CopiedNote {
  public:
    static constexpr double kSeconds = 1.6;
    explicit CopiedNote(Gpu& gpu) : gpu_(gpu) {}
    // The note's opacity at `since` seconds after the copy: 0 before and after it shows.
    static float alphaAt(double since);
    // The words for a language code (Java-style, "in", "pt-BR"): its own entry, else its base
    // language's, else English.
    static std::string wordsFor(const std::vector<std::pair<std::string, std::string>>& table,
                                const std::string& language);
    // Draws the note on a stage of this size, `since` seconds after the copy.
    void draw(const AssetCache& assets, const std::string& language, double since, int width, int height);

  private:
    void loadTable(const AssetCache& assets);
    Gpu& gpu_;
    bool loaded_ = false;
    std::vector<std::pair<std::string, std::string>> table_;
    TextStyle style_;
};

}  // namespace platform::sdl
