// Catalogue files: exact count, non-empty lines, a length limit, no repeats.
#include "common/catalogue.h"

#include <fstream>
#include <map>

#include "platform/assets.h"
#include "platform/errors.h"

std::size_t Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return std::string::npos;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return std::string::npos;
        i += n;
        ++count;
    }
    return count;
}

std::vector<std::string> LoadCatalogue(const std::string& relativePath, std::size_t expectedCount,
                                       std::size_t maxCharacters) {
    std::string path = platform::dataPath(relativePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::LoadError(path + ": cannot open catalogue");
    std::vector<std::string> entries;
    std::map<std::string, std::size_t> seen;
    std::string line;
    auto fail = [&](std::size_t lineNo, const std::string& what) {
        throw platform::LoadError(path + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        std::size_t lineNo = entries.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t length = Utf8Length(line);
        if (length == std::string::npos) fail(lineNo, "not valid UTF-8");
        if (line.find_first_not_of(" \t") == std::string::npos) fail(lineNo, "empty entry");
        if (length > maxCharacters)
            fail(lineNo, "entry of " + std::to_string(length) + " characters, more than " + std::to_string(maxCharacters));
        if (auto it = seen.find(line); it != seen.end()) fail(lineNo, "repeats line " + std::to_string(it->second));
        seen[line] = lineNo;
        entries.push_back(line);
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
