// Taking a frame's render list from the engine: the scene's cameras and interface, then what the
// program lays over them (Engine::addOverlay).
#pragma once

#include <cstdint>

#include "platform/render_list.h"

namespace platform {

class Engine;
class GameObject;

// Fills list with the frame the engine would show now in a target of this size. The list keeps
// its storage from frame to frame: steady frames allocate nothing.
void extractRenderList(Engine& engine, int targetWidth, int targetHeight, RenderList& list);

// The key a scene's interface element has in the list (UiItem::key).
std::uint64_t elementKey(const GameObject& element);

}  // namespace platform
