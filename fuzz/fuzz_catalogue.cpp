// Fuzzes the catalogue loader through a real file below a temporary data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/catalogue.h"
#include "platform/assets.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = [] {
        std::string dir = "/tmp/sooth-fuzz-catalogue-" + std::to_string(getpid());
        std::system(("mkdir -p " + dir).c_str());
        return dir;
    }();
    platform::setDataRoot(root);
    {
        std::ofstream out(root + "/texts.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        LoadCatalogue("texts.txt", 3, 108);
    } catch (const platform::LoadError&) {
    }
    return 0;
}
