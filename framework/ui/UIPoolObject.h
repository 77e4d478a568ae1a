#pragma once
// The pooled scene-object base of item views. The framework's object pools are not in this
// build yet; until they land it is a plain behaviour.
#include "engine/core/GameObject.h"

namespace game {
class UIPoolObject : public engine::Behaviour {};
} // namespace game
