#pragma once
// The engine UI types the screen framework uses.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace game::toolkit {

// The engine's event system and buttons are not in this build yet: the framework only keeps
// the event system's component and passes buttons along, so plain behaviours stand in.
class EventSystem : public engine::Behaviour {};
class Button : public engine::Behaviour {};

} // namespace game::toolkit

namespace game {
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::Image;
using engine::Material;
using toolkit::Button;
using toolkit::EventSystem;
} // namespace game
