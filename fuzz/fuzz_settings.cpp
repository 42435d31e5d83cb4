// Fuzzes the settings parser: any text gives settings or one LoadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::Settings::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    } catch (const platform::LoadError&) {
    }
    return 0;
}
