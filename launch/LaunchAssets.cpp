/*
 * Forwards the two launch steps straight to the asset databases' own Build tasks.
 */
#include "launch/LaunchAssets.h"

#include "framework/core/ObjectDataBase.h"

namespace game {
engine::Task<> BuildDynamicSprites() { return DynamicSprites::Build(); }
engine::Task<> BuildDynamicTextures() { return DynamicTextures::Build(); }
} // namespace game
