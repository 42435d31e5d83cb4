// The app's component types and the roles of its screens' controllers, for the scene loader and
// the commands that read the day.
#pragma once

#include <string>

#include "day_screens.h"
#include "platform/scene.h"

namespace app {

// What the app registers, kept together so that a screen's controller is named once.
struct AppTypes {
    platform::ComponentRegistry components = platform::ComponentRegistry::withBuiltins();
    DayScreenRoles dayScreens;

    // A screen's controller C: a type the scenes may name and, under that name, the day's
    // screen with C::dayScreenRole().
    template <class C>
    void addDayScreen(const std::string& typeName) {
        components.add<C>(typeName);
        dayScreens.add(typeName, C::dayScreenRole());
    }
};

// A screen registers itself from its own folder with one line at namespace scope there:
//   const bool kRegistered = registerScreen([](AppTypes& t) { t.addDayScreen<Lamp>("Lamp"); });
// Returns true, so that the line can initialise a constant.
bool registerScreen(void (*add)(AppTypes& types));

// Adds every controller and decorative component the scenes may name: each registered screen's,
// and the parts the screens share.
void registerAppTypes(AppTypes& types);
// The engine's own component types together with the app's: what every scene may name.
platform::ComponentRegistry appComponentRegistry();
// The app's day's screen controllers.
DayScreenRoles appDayScreenRoles();

}  // namespace app
