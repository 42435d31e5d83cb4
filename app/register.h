// The app's component types, for the scene loader.
#pragma once

#include "platform/scene.h"

// Adds every controller and decorative component the scenes may name.
void registerAppComponents(platform::ComponentRegistry& registry);
