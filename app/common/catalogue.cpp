// Catalogue files: exact count, non-empty lines, a length limit, no repeats.
#include "common/catalogue.h"

#include <map>
#include <sstream>

#include "platform/errors.h"
#include "platform/input_file.h"

namespace app {

// Each pass of the loop consumes one whole character and adds one to count, while i moves on by
// its bytes: C3 A9 is two bytes but counts as one.
std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return std::string::npos;  // a NUL would cut the stored text short
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The shortest form only, no surrogates, nothing above U+10FFFF: the second byte's range
        // depends on the first.
        std::size_t n;
        // The usual range of a continuation byte; some first bytes narrow it below. ED lowers the
        // top to 9F, so ED A0 80, a surrogate, is refused.
        unsigned char low = 0x80, high = 0xBF;
        // First bytes 80 to C1 and F5 to FF match no branch: stray continuation bytes, overlong
        // two-byte forms and values beyond Unicode.
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else
            return std::string::npos;
        // Must come before the reads below, which would otherwise run past a sequence cut off at
        // the end of the text.
        if (i + n > text.size()) return std::string::npos;
        auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return std::string::npos;
        for (std::size_t k = 2; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::string::npos;
        i += n;
    }
    return count;
}

std::vector<std::string> loadCatalogue(const platform::DataFolder& data, const std::string& relativePath,
                                       std::size_t expectedCount, std::size_t maxCharacters) {
    std::string path = data.path(relativePath);
    std::istringstream in(platform::readInputFile(path, platform::kCatalogueFileLimit, "catalogue"));
    std::vector<std::string> entries;
    std::map<std::string, std::size_t> seen;
    std::string line;
    auto fail = [&](std::size_t lineNo, const std::string& what) {
        throw platform::LoadError(path + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        // Each accepted line adds one entry and a bad line throws, so the entry count plus one is
        // the current line number.
        std::size_t lineNo = entries.size() + 1;
        // Files with Windows line ends load the same; left in, the \r would count as a character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t length = utf8Length(line);
        if (length == std::string::npos) fail(lineNo, "not valid UTF-8");
        if (line.find_first_not_of(" \t") == std::string::npos) fail(lineNo, "empty entry");
        if (length > maxCharacters)
            fail(lineNo,
                 "entry of " + std::to_string(length) + " characters, more than " + std::to_string(maxCharacters));
        // seen keeps the line number of each text, so the message can point to the earlier copy.
        if (auto it = seen.find(line); it != seen.end()) fail(lineNo, "repeats line " + std::to_string(it->second));
        seen[line] = lineNo;
        entries.push_back(line);
        // One entry too many settles the matter, so the rest is not read; that is why the message
        // below says "more than" and gives no total.
        if (entries.size() > expectedCount) break;
    }
    if (entries.size() > expectedCount)
        throw platform::LoadError(path + ": holds more than " + std::to_string(expectedCount) + " entries, expected " +
                                  std::to_string(expectedCount));
    if (entries.size() < expectedCount)
        throw platform::LoadError(path + ": holds " + std::to_string(entries.size()) + " entries, expected " +
                                  std::to_string(expectedCount));
    return entries;
}

}  // namespace app
