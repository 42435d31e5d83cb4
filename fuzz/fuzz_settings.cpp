// Fuzzes the settings parser: any text gives settings or one LoadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/screens.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The screens of the build's data folder, so that both the screens' tables and the
    // unknown ones are reached.
    static const std::set<std::string> screens = platform::installedScreens(SOOTH_DATA_DIR);
    try {
        platform::Settings::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.toml", screens);
    } catch (const platform::LoadError&) {
    }
    return 0;
}
