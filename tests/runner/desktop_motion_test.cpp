// The desktop's animation switch, read through GSettings only where its schema is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop_motion.h"
#include "support/process_runner.h"
#include "support/test_world.h"

namespace {

// A schema folder holding org.gnome.desktop.interface with these keys (a GSettings key list).
bool compiledSchema(const std::string& dir, const std::string& keys) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/org.gnome.desktop.interface.gschema.xml")
        << "<schemalist><schema id=\"org.gnome.desktop.interface\" path=\"/org/gnome/desktop/interface/\">" << keys
        << "</schema></schemalist>\n";
    testing_support::Command compile;
    compile.program = "glib-compile-schemas";
    compile.args = {dir};
    return testing_support::run(compile).status == 0;
}

// GLib looks its schemas up once a process: each case asks in a child of its own, with the
// system's schemas out of sight and the settings in memory (their defaults).
int askInChild(const std::string& schemaDir, const std::string& emptyDataDir) {
    testing_support::Process child([&] {
        setenv("XDG_DATA_DIRS", emptyDataDir.c_str(), 1);
        setenv("XDG_DATA_HOME", emptyDataDir.c_str(), 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (schemaDir.empty())
            unsetenv("GSETTINGS_SCHEMA_DIR");
        else
            setenv("GSETTINGS_SCHEMA_DIR", schemaDir.c_str(), 1);
        return runner::desktopPrefersReducedMotion() ? 1 : 0;
    });
    testing_support::Outcome o = child.finish();
    return o.exited ? o.status : -1;
}

TEST(DesktopMotion, FollowsGnomesAnimationSwitchWhereItsSchemaIsInstalled) {
    if (testing_support::shell("command -v glib-compile-schemas").status != 0)
        GTEST_SKIP() << "no glib-compile-schemas";
    testing_support::TempDir dir;
    const std::string empty = dir.file("empty");
    std::filesystem::create_directories(empty);
    struct Case {
        const char* name;
        const char* keys;  // nullptr: no schema at all
        int reduced;
    } cases[] = {
        {"no schema", nullptr, 0},
        {"animations on", "<key name=\"enable-animations\" type=\"b\"><default>true</default></key>", 0},
        {"animations off", "<key name=\"enable-animations\" type=\"b\"><default>false</default></key>", 1},
        {"schema without the key", "<key name=\"font-name\" type=\"s\"><default>'Sans 11'</default></key>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string schemas;
        if (c.keys) {
            schemas = dir.file(std::string("schemas-") + std::to_string(&c - cases));
            ASSERT_TRUE(compiledSchema(schemas, c.keys));
        }
        // An exit by a signal (GLib aborts on a missing schema) would be -1 or 128+.
        EXPECT_EQ(askInChild(schemas, empty), c.reduced);
    }
}

}  // namespace
