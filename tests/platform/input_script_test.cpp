// The input-script grammar of headless runs: every form, and the one line for a bad event.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/input.h"
#include "platform/input_script.h"

using namespace platform;

namespace {

// "kind@frame point target key" of a parsed event, for comparing whole scripts at once.
std::string describe(const ScriptEvent& e) {
    // Indexed by e.kind, so the names must stay in the order of the ScriptEvent kinds; a kind
    // added there needs its name at the same place here.
    static const char* kinds[] = {"tap", "down", "move", "up", "key"};
    std::string out = std::string(kinds[e.kind]) + "@" + std::to_string(e.frame);
    if (e.point) {
        // A stream prints 540 as "540" and 12.5 as "12.5", where std::to_string would pad both to
        // six decimals.
        std::ostringstream at;
        at << " at " << e.point->x << "," << e.point->y;
        out += at.str();
    }
    if (!e.target.empty()) out += " on " + e.target;
    // The key shows as its number, so "key@5:ctrl+c" reads "key@5 key 99 ctrl". The modifier is a
    // flag of its own and does not change the number.
    if (e.kind == ScriptEvent::Key) out += " key " + std::to_string(e.key) + (e.modified ? " ctrl" : "");
    return out;
}

// A LoadError passes straight through, so a script that should parse but does not fails the
// calling test.
std::vector<std::string> parsed(const std::string& script) {
    std::vector<std::string> out;
    for (const ScriptEvent& e : parseInputScript(script)) out.push_back(describe(e));
    return out;
}

using Lines = std::vector<std::string>;

// A comma separates events but also the two coordinates of a point. In "tap@2:3,4,key@5:space" the
// 4 belongs to the tap's point and the next comma starts a new event. An empty script is valid and
// has no events, an object's name may contain a space, and "escape" and "back" are the same key,
// 27.
TEST(InputScript, ReadsEveryForm) {
    struct Case {
        const char* script;
        Lines events;
    } cases[] = {
        {"", {}},
        {"tap@120", {"tap@120"}},
        {"tap@0:540,960", {"tap@0 at 540,960"}},
        {"tap@400:Star5", {"tap@400 on Star5"}},
        {"tap@7:12.5,0.25", {"tap@7 at 12.5,0.25"}},
        {"tap@3:Exit Button", {"tap@3 on Exit Button"}},
        {"down@10", {"down@10"}},
        {"down@10:5,6", {"down@10 at 5,6"}},
        {"down@10:Ball", {"down@10 on Ball"}},
        {"move@11:7,8", {"move@11 at 7,8"}},
        {"move@11:Ball", {"move@11 on Ball"}},
        {"up@40", {"up@40"}},
        {"up@40:9,10", {"up@40 at 9,10"}},
        {"up@40:Ball", {"up@40 on Ball"}},
        {"key@200:escape", {"key@200 key 27"}},
        {"key@200:back", {"key@200 key 27"}},
        {"key@50:space", {"key@50 key 32"}},
        {"key@5:ctrl+c", {"key@5 key 99 ctrl"}},
        {"key@5:ctrl+s", {"key@5 key 115 ctrl"}},
        {"key@5:ctrl+q", {"key@5 key 113 ctrl"}},
        {"tap@000012", {"tap@12"}},
        {"tap@1,tap@2:3,4,key@5:space,down@6:Star_1,up@9",
         {"tap@1", "tap@2 at 3,4", "key@5 key 32", "down@6 on Star_1", "up@9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.script), c.events) << c.script;
}

TEST(InputScript, KeepsEachEventAsWrittenForMessages) {
    auto events = parseInputScript("tap@2:3,4,key@5:space");
    // ASSERT, since the lines below index the vector and must not run when it is too short.
    ASSERT_EQ(events.size(), 2u);
    // The kept text includes the comma inside the point but not the one that separates the events.
    EXPECT_EQ(events[0].text, "tap@2:3,4");
    EXPECT_EQ(events[1].text, "key@5:space");
}

TEST(InputScript, RejectsABadEventWithOneLineNamingIt) {
    // Starts with the quote that closes the event's text, so each row below supplies the opening
    // quote and the event as the message should show it.
    const std::string expected = "': expected tap@F, tap@F:X,Y, tap@F:Name, down@F, move@F:X,Y, up@F or key@F:KEY";
    // The quoted part shows where the script was split. "-5,3" is no valid point, so the event
    // ends at the comma and reads 'tap@1:-5'. In "100,200,300" the first two numbers form the
    // point and '300' is left as an event. A space after a comma stays part of the next event, and
    // a doubled or leading comma makes an empty one.
    struct Case {
        const char* script;
        std::string message;
    } cases[] = {
        {"tap", "input script: 'tap" + expected},
        {"tap@", "input script: 'tap@" + expected},
        {"tap@x", "input script: 'tap@x" + expected},
        {"tap@1:", "input script: 'tap@1:" + expected},
        {"tap@-1", "input script: 'tap@-1" + expected},
        {"tap@1234567890", "input script: 'tap@1234567890" + expected},
        {"tap@1:-5,3", "input script: 'tap@1:-5" + expected},
        {"poke@1", "input script: 'poke@1" + expected},
        {"TAP@1", "input script: 'TAP@1" + expected},
        {"tap@1, tap@2", "input script: ' tap@2" + expected},
        {"tap@1,,tap@2", "input script: '" + expected},
        {",tap@1", "input script: '" + expected},
        {"tap@1:100,200,300", "input script: '300" + expected},
        {"tap@1:\xd0\x97", "input script: 'tap@1:\xd0\x97" + expected},
        {"tap@1,", "input script: ends with a comma"},
        {"key@1", "input script: 'key@1': a key event names its key, as key@F:escape"},
        {"key@1:3,4", "input script: 'key@1:3,4': a key event names its key, as key@F:escape"},
        {"key@1:f5",
         "input script: 'key@1:f5': unknown key 'f5' (escape, back, space, enter, tab, shift+tab, ctrl+c, ctrl+s, "
         "ctrl+q)"},
        {"move@3", "input script: 'move@3': a move needs a point or an object"},
    };
    for (const Case& c : cases) {
        try {
            parseInputScript(c.script);
            // ADD_FAILURE lets the loop go on, so one wrongly accepted script does not hide the
            // rows after it.
            ADD_FAILURE() << "accepted " << c.script;
        } catch (const LoadError& e) {
            // The message is a std::string, so this compares the characters and not two pointers.
            EXPECT_EQ(e.what(), c.message) << c.script;
        }
    }
}

}  // namespace
