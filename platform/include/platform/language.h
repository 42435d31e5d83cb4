// The desktop's language as a Java-style language code.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order (through getenv), then asks the
// fallback (the desktop's preferred locales); returns lower case with the legacy codes
// "in", "iw" and "ji" for Indonesian, Hebrew and Yiddish, or "en" when nothing is known.
std::string desktopLanguage(const std::function<const char*(const char*)>& getenv,
                            const std::function<std::string()>& fallback);

// The legacy Java code for a modern ISO 639 code ("id" -> "in"), lower case.
std::string javaLanguageCode(std::string code);

}  // namespace platform
