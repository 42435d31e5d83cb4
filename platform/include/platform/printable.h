// Text from outside (file names, settings, stored entries) on its way to a terminal: control
// characters could move the cursor, rewrite what is shown or break the one-line messages.
#pragma once

#include <string>

namespace platform {

// text with every control character (C0, DEL, and C1 written in UTF-8) replaced by '?', except
// that a line break, where newline is given, is written as it (for instance "\\n").
inline std::string printable(const std::string& text, const char* newline = "?") {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\n') {
            out += newline;
        } else if (c < 0x20 || c == 0x7f) {
            out += '?';
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace platform
