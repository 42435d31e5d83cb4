// Splitting a label's text into characters, words, sentences and lines for a screen reader.
#include "a11y/text_segments.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace a11y {

namespace {

const char* const kIdeographicStop = "\xE3\x80\x82";  // U+3002

// The byte offset where each character starts, and the text's length at the end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// A code point's first byte tells the spaces and stops this splitting needs (all below U+3003).
bool isSpaceAt(const std::string& text, std::size_t byte) {
    char c = text[byte];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isStopAt(const std::string& text, std::size_t byte) {
    char c = text[byte];
    if (c == '.' || c == '!' || c == '?') return true;
    return text.compare(byte, 3, kIdeographicStop) == 0;
}

}  // namespace

int characterCount(const std::string& text) { return int(characterStarts(text).size()) - 1; }

std::string characters(const std::string& text, int start, int end) {
    std::vector<std::size_t> starts = characterStarts(text);
    int count = int(starts.size()) - 1;
    start = std::clamp(start, 0, count);
    end = end < 0 ? count : std::clamp(end, start, count);
    return text.substr(starts[std::size_t(start)], starts[std::size_t(end)] - starts[std::size_t(start)]);
}

TextPiece pieceAt(const std::string& text, int offset, Segment segment) {
    std::vector<std::size_t> starts = characterStarts(text);
    int count = int(starts.size()) - 1;
    if (offset < 0 || offset >= count) {
        int at = offset < 0 ? 0 : count;
        return {at, at, {}};
    }
    auto space = [&](int i) { return isSpaceAt(text, starts[std::size_t(i)]); };
    auto lineBreak = [&](int i) { return text[starts[std::size_t(i)]] == '\n'; };
    auto ideographicStop = [&](int i) { return text.compare(starts[std::size_t(i)], 3, kIdeographicStop) == 0; };
    // Whether a piece ends after character i (the piece's last character).
    auto endsAfter = [&](int i) {
        switch (segment) {
            case Segment::Character:
                return true;
            case Segment::Word:
                return space(i) && (i + 1 == count || !space(i + 1));
            case Segment::Sentence: {
                if (lineBreak(i)) return true;
                // Texts without spaces between sentences (Chinese, Japanese) end one at the stop.
                if (ideographicStop(i)) return i + 1 < count && !space(i + 1);
                if (!space(i) || (i + 1 < count && space(i + 1))) return false;
                int j = i;
                while (j >= 0 && space(j)) --j;
                return j >= 0 && isStopAt(text, starts[std::size_t(j)]);
            }
            case Segment::Line:
                return lineBreak(i);
        }
        return true;
    };
    int start = offset;
    while (start > 0 && !endsAfter(start - 1)) --start;
    int end = offset;
    while (end < count - 1 && !endsAfter(end)) ++end;
    ++end;
    return {start, end, characters(text, start, end)};
}

}  // namespace a11y
