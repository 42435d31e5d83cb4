// Fuzzes the input-script parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/input_script.h"

// Parses the input as an input script; a LoadError is an accepted refusal, and any other exception
// escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const platform::LoadError&) {
    }
    return 0;
}
