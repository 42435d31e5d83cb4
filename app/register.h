// The app's component types, for the scene loader.
#pragma once

#include "platform/scene.h"

// Adds every controller and decorative component the scenes may name.
void registerAppComponents(platform::ComponentRegistry& registry);
// The engine's own component types together with the app's: what every scene may name.
platform::ComponentRegistry AppComponentRegistry();
