// Fuzzes the catalogue loader through a real file below a temporary data folder.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/catalogue.h"
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "support/temp_dir.h"

// Writes the input to texts.txt and loads it as a catalogue. The folder is made once and the file
// truncated for each input. The inner block closes the stream, so the loader reads the complete
// bytes. A LoadError is an accepted answer; another exception leaves the function and stops the
// fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TempDir root;
    {
        std::ofstream out(root.file("texts.txt"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        app::loadCatalogue(platform::DataFolder(root.path()), "texts.txt", 3, 108);
    } catch (const platform::LoadError&) {
    }
    return 0;
}
