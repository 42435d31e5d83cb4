// A fresh temporary folder for a test, removed with everything in it.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
public:
    // Below base, or the system's temporary folder when base is empty.
    explicit TempDir(const std::string& base = "");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testing_support
