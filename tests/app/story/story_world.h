// Shared helpers of the Story screen's scenario tests: the controller, its events and its state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/scene.h"
#include "story/story.h"
#include "support/test_world.h"

namespace story_test {

// The Story scene with scripted input, an ad that loads at the given time (or never), on the
// device or inside the editor.
inline testing_support::WorldOptions storyScene(const std::string& input = {},
                                                std::optional<double> adReadyAt = std::nullopt, bool editor = false) {
    testing_support::WorldOptions o;
    o.scene = "story";
    o.input = input;
    o.adReadyAt = adReadyAt;
    o.editor = editor;
    return o;
}

inline app::Story& story(testing_support::TestWorld& w) { return w.get<app::Story>("Cam"); }

// The controller's declared fields as a dump shows them, private state included.
inline platform::Json fields(testing_support::TestWorld& w) { return w.scene().dumpFields(story(w)); }

// Events of one kind (and detail, when given), in the order they happened.
inline std::vector<platform::Event> eventsOf(testing_support::TestWorld& w, const std::string& kind,
                                             const std::string& detail = {}) {
    std::vector<platform::Event> out;
    for (const platform::Event& e : w.engine().events().events())
        if (e.kind == kind && (detail.empty() || e.detail == detail)) out.push_back(e);
    return out;
}

inline float alpha(testing_support::TestWorld& w, const std::string& textObject) {
    return w.get<platform::UIText>(textObject).color.a;
}

}  // namespace story_test
