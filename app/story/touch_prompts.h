// The Story screen's two touch prompts by language code.
#pragma once

#include <optional>
#include <string>

struct TouchPrompts {
    std::string tap;                    // touch-the-screen prompt
    std::optional<std::string> tapTwo;  // touch-the-sphere prompt; none: keep the scene's text
};

// The prompts for this exact language code, or the English row for any other code (and "Error").
const TouchPrompts& TouchPromptsFor(const std::string& language);
