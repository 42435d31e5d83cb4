// Fuzzes the Ball screen's language files: the input is one more language file beside the shipped
// ones, read with the catalogues they name. Only a LoadError may come out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ball/ball_texts.h"
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A data folder holding a copy of the shipped Ball catalogues and language files, made once.
const testing_support::TempDir& dataFolder() {
    static const testing_support::TempDir root;
    static const bool copied = [] {
        fs::create_directories(root.file("catalogues"));
        fs::copy(fs::canonical(std::string(SOOTH_DATA_DIR) + "/catalogues/ball"), root.file("catalogues/ball"),
                 fs::copy_options::recursive);
        return true;
    }();
    (void)copied;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing_support::TempDir& root = dataFolder();
    {
        std::ofstream out(root.file("catalogues/ball/languages/xx.toml"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        app::BallTexts::load(platform::DataFolder(root.path()));
    } catch (const platform::LoadError&) {
    }
    return 0;
}
