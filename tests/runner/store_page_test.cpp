// Rating with four or five stars on a desktop opens the software centre's page of the app, named
// by the component id of the metainfo that the package installs.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sooth_runs.h"
#include "support/test_world.h"

namespace {

// Plays two headless runs on one preferences file, taps the fifth star in the second, and checks
// which address the program reports opening. The expected address is built from the component id
// read out of the built metainfo, so the test follows that file rather than a copy of the id. The
// built manual page is held to the same address.
std::string metainfoComponentId() {
    std::string text = testing_support::readFile(std::string(SOOTH_BUILD_DIR) + "/packaging/sooth.metainfo.xml");
    std::size_t from = text.find("<id>"), to = text.find("</id>");
    if (from == std::string::npos || to == std::string::npos) return "";
    // Skips the four characters of "<id>": in "<id>x.y</id>" the text starts at 4 and the closing
    // tag at 7, which leaves the three characters "x.y".
    from += 4;
    return text.substr(from, to - from);
}

// Collects what follows the marker on each output line that has it, in order, so an unexpected
// second opening shows up too.
std::vector<std::string> opened(const testing_support::Outcome& run) {
    std::vector<std::string> urls;
    const std::string marker = ": url.open ";
    for (const std::string& line : run.lines())
        if (std::size_t at = line.find(marker); at != std::string::npos)
            urls.push_back(line.substr(at + marker.size()));
    return urls;
}

TEST(StorePage, FiveStarsOpenTheSoftwareCentresPageOfTheApp) {
    const std::string id = metainfoComponentId();
    ASSERT_FALSE(id.empty());
    testing_support::TempDir dir;
    const std::vector<std::string> common = {"--headless",
                                             "--scene",
                                             "ball",
                                             "--lang",
                                             "en",
                                             "--today",
                                             "2026-12-31",
                                             "--ad-ready-at",
                                             "never",
                                             "--prefs",
                                             dir.file("prefs.sqlite3")};
    // Both runs take the same store from the common arguments, which is how the second one knows
    // of the first.
    auto run = [&](const std::string& frames, const std::string& input) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--frames", frames, "--input", input});
        return testing_support::runSooth(args);
    };
    // The rating window is offered from the second start on.
    testing_support::Outcome first = run("620", "tap@600");
    ASSERT_EQ(first.status, 0) << first.describe();
    testing_support::Outcome rated = run("700", "tap@600,tap@650:Star5");
    ASSERT_EQ(rated.status, 0) << rated.describe();
    // Comparing whole lists demands exactly one opening, with nothing before or after it.
    EXPECT_EQ(opened(rated), std::vector<std::string>{"appstream://" + id}) << rated.describe();
    // The manual names the same address.
    std::string manual = testing_support::readFile(std::string(SOOTH_BUILD_DIR) + "/packaging/sooth.1");
    EXPECT_NE(manual.find("appstream://" + id), std::string::npos);
}

}  // namespace

#endif
