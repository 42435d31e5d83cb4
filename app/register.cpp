// The app's component types by the names the scene files use.
#include "register.h"

void registerAppComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}
