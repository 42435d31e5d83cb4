// Parsing the comma-separated input script of headless runs.
#include "platform/input_script.h"

#include <algorithm>
#include <regex>

#include "platform/errors.h"
#include "platform/input.h"

namespace platform {

// Turns the script text into events, in the order written, by matching one event at the front of
// the remaining text and stepping past it until nothing is left. The first malformed event throws
// LoadError, so a caller gets the whole script or nothing. An empty script gives an empty list.
std::vector<ScriptEvent> parseInputScript(const std::string& script) {
    std::vector<ScriptEvent> out;
    if (script.empty()) return out;
    // Groups: 1 the kind, 2 the frame, 3 and 4 a point, 5 an object or key name. Nine digits at
    // most keep the frame within a 32-bit int for stoi. A point is tried before a name, so
    // "tap@5:12,34" is a point while "tap@5:12" names an object "12".
    static const std::regex event(
        R"(^(tap|down|move|up|key)@(\d{1,9})(?::(?:(\d{1,6}(?:\.\d+)?),(\d{1,6}(?:\.\d+)?)|([A-Za-z0-9_+][A-Za-z0-9_. +-]*)))?(?:,|$))");
    // std::regex recurses once per character it matches, so an overlong event would exhaust the stack.
    constexpr std::size_t kMaxEvent = 200;
    std::size_t pos = 0;
    while (pos < script.size()) {
        if (std::min(script.find(',', pos), script.size()) - pos > kMaxEvent)
            throw LoadError("input script: '" + script.substr(pos, 40) + "...': an event is at most " +
                            std::to_string(kMaxEvent) + " characters");
        std::smatch m;
        // The match holds iterators into this string, so it must stay alive and unchanged while
        // the groups are read.
        std::string rest = script.substr(pos);
        if (!std::regex_search(rest, m, event)) {
            std::string bad = rest.substr(0, rest.find(','));
            throw LoadError("input script: '" + bad +
                            "': expected tap@F, tap@F:X,Y, tap@F:Name, down@F, move@F:X,Y, up@F or key@F:KEY");
        }
        ScriptEvent e;
        std::string kind = m[1];
        e.text = m[0].str();
        if (!e.text.empty() && e.text.back() == ',') e.text.pop_back();
        e.frame = std::stoi(m[2]);
        e.kind = kind == "tap"    ? ScriptEvent::Tap
                 : kind == "down" ? ScriptEvent::Down
                 : kind == "move" ? ScriptEvent::Move
                 : kind == "up"   ? ScriptEvent::Up
                                  : ScriptEvent::Key;
        // Groups 3 and 4 match together or not at all, so testing one is enough.
        if (m[3].matched) e.point = Vector2{std::stof(m[3]), std::stof(m[4])};
        if (m[5].matched) e.target = m[5];
        if (e.kind == ScriptEvent::Key) {
            if (e.point || e.target.empty())
                throw LoadError("input script: '" + e.text + "': a key event names its key, as key@F:escape");
            if (e.target == "escape" || e.target == "back")
                e.key = key_code::Escape;
            else if (e.target == "space")
                e.key = key_code::Space;
            else if (e.target == "enter")
                e.key = key_code::Enter;
            else if (e.target == "tab")
                e.key = key_code::FocusNext;
            else if (e.target == "shift+tab")
                e.key = key_code::FocusPrevious;
            else if (e.target == "ctrl+c")
                e.key = key_code::C, e.modified = true;
            else if (e.target == "ctrl+s")
                e.key = key_code::S, e.modified = true;
            else if (e.target == "ctrl+q")
                e.key = key_code::Q, e.modified = true;
            else
                throw LoadError("input script: '" + e.text + "': unknown key '" + e.target +
                                "' (escape, back, space, enter, tab, shift+tab, ctrl+c, ctrl+s, ctrl+q)");
            // The name was a key, not an object; left in place, it would make checkTargets look
            // for it in the scene.
            e.target.clear();
        } else if (e.kind == ScriptEvent::Move && !e.point && e.target.empty()) {
            throw LoadError("input script: '" + e.text + "': a move needs a point or an object");
        }
        out.push_back(e);
        // The match includes its separating comma: "tap@5:10,20,up@9" advances by 12, to "up@9".
        pos += m[0].length();
        // The loop would otherwise end quietly here and accept "tap@5,".
        if (m[0].str().back() == ',' && pos == script.size()) throw LoadError("input script: ends with a comma");
    }
    return out;
}

}  // namespace platform
