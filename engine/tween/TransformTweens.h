#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens of a transform. Each is linked to the transform (SetLink): killed by
// Tweening::KillByTarget(transform) and never touching it after it is destroyed. A missing or
// destroyed transform gives an empty handle (every call on it does nothing).
Tween DOMove(const Ref<Transform>& target, Vector3 endValue, float duration);       // world position
Tween DOLocalMove(const Ref<Transform>& target, Vector3 endValue, float duration);  // local position
Tween DOScale(const Ref<Transform>& target, Vector3 endValue, float duration);      // local scale
Tween DOScale(const Ref<Transform>& target, float endValue, float duration);        // uniform local scale
// World or local rotation to Euler angles in degrees.
Tween DORotate(const Ref<Transform>& target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(const Ref<Transform>& target, Vector3 endValue, float duration,
                    RotateMode mode = RotateMode::Fast);

} // namespace engine
