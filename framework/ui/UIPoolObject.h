#pragma once
// The pooled scene-object base of item views: plain behaviours pooled by UIItemPools.
#include "engine/core/GameObject.h"

namespace game {
class UIPoolObject : public engine::Behaviour {};
} // namespace game
