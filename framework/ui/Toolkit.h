#pragma once
// The engine UI types the screen framework uses.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {
using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::EventSystem;
using engine::Image;
using engine::Material;
} // namespace game
