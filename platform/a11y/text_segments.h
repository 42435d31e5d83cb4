// The pieces of a label's text a screen reader asks for: a character, a word, a sentence or a
// line at an offset. Offsets count characters (code points), as the accessibility bus does.
#pragma once

#include <string>

namespace a11y {

enum class Segment { Character, Word, Sentence, Line };

struct TextPiece {
    int start = 0, end = 0;  // characters, end excluded
    std::string text;        // UTF-8
};

// The number of characters of the UTF-8 text.
int characterCount(const std::string& text);
// The characters [start, end) of the text; end -1 or past the text: to its end.
std::string characters(const std::string& text, int start, int end);
// The piece holding the offset: a word with the spaces after it, a sentence with its stop and
// the spaces after it, a line with its line break. An offset outside the text gives an empty
// piece at the nearest end.
TextPiece pieceAt(const std::string& text, int offset, Segment segment);

}  // namespace a11y
