#pragma once
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens of UI components. Each is linked to its component (SetLink): killed by
// Tweening::KillByTarget(component) and never touching it once it or its object is destroyed.
// A missing or destroyed component gives an empty handle (every call on it does nothing).
// Scale and rotation of a RectTransform go through the transform tweens (DOScale, DORotate...).

Tween DOFade(const Ref<CanvasGroup>& target, float endValue, float duration);  // group alpha
Tween DOFade(const Ref<Graphic>& target, float endValue, float duration);      // colour alpha only
Tween DOColor(const Ref<Graphic>& target, Color endValue, float duration);     // every channel

Tween DOAnchorPos(const Ref<RectTransform>& target, Vector2 endValue, float duration);
// One axis only: the other stays free for whoever else moves the rectangle.
Tween DOAnchorPosX(const Ref<RectTransform>& target, float endValue, float duration);
Tween DOAnchorPosY(const Ref<RectTransform>& target, float endValue, float duration);
Tween DOSizeDelta(const Ref<RectTransform>& target, Vector2 endValue, float duration);

Tween DOFillAmount(const Ref<Image>& target, float endValue, float duration);

} // namespace engine
