#pragma once
// The launch's sprite and texture database steps, in a file of their own: the asset database's
// headers must not meet the UI toolkit's in one file while both define Material, Sprite and
// Texture2D.
#include "engine/core/Task.h"

namespace game {
engine::Task<> BuildDynamicSprites();
engine::Task<> BuildDynamicTextures();
} // namespace game
