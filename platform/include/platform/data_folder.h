// The data folder of a run (scenes, pictures, sounds, catalogues): one per engine, handed to
// whatever reads data files.
#pragma once

#include <string>

namespace platform {

class DataFolder {
public:
    explicit DataFolder(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    // The path of a file below the folder, for example path("scenes/x.json").
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

private:
    std::string root_;
};

}  // namespace platform
