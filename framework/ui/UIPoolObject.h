#pragma once
// The pooled scene-object base of item views. The framework's MonoPoolObject cannot be used
// here yet: its header brings the asset database's Material, Sprite and Texture2D, which clash
// with the UI toolkit's types of the same names. Until the two share those types item views
// are plain behaviours pooled by UIItemPools.
#include "engine/core/GameObject.h"

namespace game {
class UIPoolObject : public engine::Behaviour {};
} // namespace game
