// The installed screens are the data folder's scene files, and nothing else there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/screens.h"
#include "support/test_world.h"

namespace {

TEST(InstalledScreens, AreTheSceneFilesByNameWithoutOtherFilesOrFolders) {
    testing_support::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("scenes/old.json"));  // a folder, not a scene
    for (const char* file :
         {"scenes/lamp.json", "scenes/attic.json", "scenes/lamp.json~", "scenes/notes.txt", "scenes/.json"})
        std::ofstream(dir.file(file)) << "{}";
    fs::create_symlink(dir.file("scenes/lamp.json"), dir.file("scenes/linked.json"));
    EXPECT_EQ(platform::installedScreens(dir.path()), (std::set<std::string>{"attic", "lamp", "linked"}));
    EXPECT_EQ(platform::screenScenePath(dir.path(), "lamp"), dir.file("scenes/lamp.json"));
    EXPECT_TRUE(platform::installedScreens(dir.file("nowhere")).empty());
}

}  // namespace
