// Looking up the day's screen controllers by type name.
#include "day_screens.h"

namespace app {

const DayScreenRole* DayScreenRoles::find(const std::string& typeName) const {
    auto it = roles_.find(typeName);
    return it == roles_.end() ? nullptr : &it->second;
}

std::set<std::string> DayScreenRoles::startCountKeys() const {
    std::set<std::string> keys;
    for (const auto& [type, role] : roles_) keys.insert(role.startCountKeys.begin(), role.startCountKeys.end());
    return keys;
}

}  // namespace app
