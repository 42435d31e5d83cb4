// The app's screens as the commands that read the day see them: which controller type shows
// the day's prediction, under which bound fields. They find a scene's controller by this role,
// never by its type's name.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

namespace app {

// What a controller that shows the day tells the program around it.
struct DayScreenRole {
    // Its bound text fields: the date line, the prediction and the come-back line.
    std::string dateField, predictionField, tomorrowField;
    // Preference keys its start-up writes to count starts of the window; reading the day is not
    // a start and keeps them out of the store.
    std::set<std::string> startCountKeys;
};

// The day's screen controllers by the type names the scene files give them.
class DayScreenRoles {
public:
    void add(const std::string& typeName, DayScreenRole role) { roles_[typeName] = std::move(role); }
    // The role of a component type, or null when it is no day's screen controller.
    const DayScreenRole* find(const std::string& typeName) const;
    // The start-counting keys of every day's screen.
    std::set<std::string> startCountKeys() const;

private:
    std::map<std::string, DayScreenRole> roles_;
};

}  // namespace app
