// Finding the desktop's language from the environment, the way a phone would report it.
#include "platform/language.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Picks a lowercase language code from the locale variables, then the fallback, then "en". Each
// candidate is cut down by languagePart() and passed through this function, which swaps three
// codes for the older ones Java's Locale traditionally reports.
std::string javaLanguageCode(std::string code) {
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "id") return "in";
    if (code == "he") return "iw";
    if (code == "yi") return "ji";
    return code;
}

namespace {
// "pt_BR.UTF-8@euro" -> "pt"; "C" and "POSIX" say nothing about a language.
std::string languagePart(const std::string& value) {
    // LANGUAGE may hold a list; just its first entry counts, so "de:fr" gives "de".
    std::string first = value.substr(0, value.find(':'));
    std::size_t cut = first.find_first_of("_.@-");
    std::string lang = first.substr(0, cut);
    if (lang.empty() || lang == "C" || lang == "POSIX") return {};
    if (!std::all_of(lang.begin(), lang.end(), [](unsigned char c) { return std::isalpha(c); })) return {};
    return javaLanguageCode(lang);
}
}  // namespace

std::string desktopLanguage(const std::function<const char*(const char*)>& getenv,
                            const std::function<std::string()>& fallback) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(name);
        // An unusable value moves on to the next variable: LC_ALL "C" with LANG "he_IL.UTF-8"
        // gives "iw".
        if (v && *v) {
            std::string lang = languagePart(v);
            if (!lang.empty()) return lang;
        }
    }
    if (fallback) {
        std::string lang = languagePart(fallback());
        if (!lang.empty()) return lang;
    }
    return "en";
}

}  // namespace platform
