#pragma once
// The engine UI types the screen framework uses. The engine's UI toolkit is not in this build
// yet; these minimal records stand in for the members the framework reads and writes, and are
// replaced by includes of the toolkit when it lands.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>

namespace game::toolkit {

class CanvasGroup : public engine::Behaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = a; }
    bool blocksRaycasts() const { return blocks_; }
    void set_blocksRaycasts(bool b) { blocks_ = b; }

private:
    float alpha_ = 1.0f;
    bool blocks_ = true;
};

class Camera : public engine::Behaviour {};
class EventSystem : public engine::Behaviour {};

class Canvas : public engine::Behaviour {
public:
    engine::Ref<Camera> worldCamera;
    std::string sortingLayerName = "Default";
    float planeDistance = 100.0f;
};

class CanvasScaler : public engine::Behaviour {
public:
    engine::Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0.0f;
};

class Material {
public:
    std::string shader;
};

class Image : public engine::Behaviour {
public:
    std::shared_ptr<Material> material;
};

class Button : public engine::Behaviour {};

} // namespace game::toolkit

namespace game {
using toolkit::Button;
using toolkit::Camera;
using toolkit::Canvas;
using toolkit::CanvasGroup;
using toolkit::CanvasScaler;
using toolkit::EventSystem;
using toolkit::Image;
using toolkit::Material;
} // namespace game
