// Temporary folders made with mkdtemp.
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir(const std::string& base) {
    namespace fs = std::filesystem;
    std::string tmpl = ((base.empty() ? fs::temp_directory_path() : fs::path(base)) / "sooth-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed in " + tmpl);
    path_ = tmpl;
}

TempDir::~TempDir() {
    // A test may have taken its own permissions away to make a folder unusable.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
