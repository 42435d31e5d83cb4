// The JSON picture of the world that --dump writes: objects, controller fields, store, events.
#pragma once

#include "platform/fields.h"

namespace platform {

class Engine;
Json worldPicture(Engine& engine);

}  // namespace platform
