/*
 * Builds tweens over a transform's position, scale or rotation by handing Tweening a getter and a
 * setter that work through a captured Ref. Position and scale go through Make, rotations through
 * MakeRotate, which adds the rotate mode. Both refuse an empty target with a warning and otherwise
 * end in SetLink, so an update kills the tween once the transform is gone. The transform's values
 * are not read at creation; the start value is taken when the tween starts.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Getter and setter through the Ref, so a destroyed transform is never dereferenced.
template <class T, class Get, class Set>
Tween Make(const Ref<Transform>& target, T endValue, float duration, Get get, Set set) {
    if (!target) {
        Log::Warning("Tween: the target transform is missing or destroyed");
        return Tween();
    }
    // Both lambdas hold their own copy of the Ref and test it on every call. The link's alive
    // check covers manager updates, but Goto, Complete and From reach the getter and setter
    // without it.
    Ref<Transform> ref = target;
    return Tweening::To([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                        [ref, set](T v) {
                            if (ref) set(*ref.get(), v);
                        },
                        endValue, duration)
        .SetLink(ref);
}

Tween MakeRotate(const Ref<Transform>& target, Vector3 endValue, float duration, RotateMode mode, bool local) {
    if (!target) {
        Log::Warning("Tween: the target transform is missing or destroyed");
        return Tween();
    }
    Ref<Transform> ref = target;
    return Tweening::ToEuler(
               [ref, local]() -> Vector3 {
                   if (!ref) return {};
                   return local ? ref->localEulerAngles() : ref->eulerAngles();
               },
               [ref, local](Vector3 e) {
                   if (!ref) return;
                   // Each step writes a whole new rotation built from the interpolated angles. The
                   // angles are read back just once, when the start value is captured.
                   if (local) ref->set_localRotation(Quaternion::Euler(e));
                   else ref->set_rotation(Quaternion::Euler(e));
               },
               endValue, duration, mode)
        .SetLink(ref);
}

} // namespace

Tween DOMove(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return Make(
        target, endValue, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.set_position(v); });
}

Tween DOLocalMove(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return Make(
        target, endValue, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.set_localPosition(v); });
}

Tween DOScale(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return Make(
        target, endValue, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.set_localScale(v); });
}

Tween DOScale(const Ref<Transform>& target, float endValue, float duration) {
    return DOScale(target, Vector3{endValue, endValue, endValue}, duration);
}

Tween DORotate(const Ref<Transform>& target, Vector3 endValue, float duration, RotateMode mode) {
    return MakeRotate(target, endValue, duration, mode, false);
}

Tween DOLocalRotate(const Ref<Transform>& target, Vector3 endValue, float duration, RotateMode mode) {
    return MakeRotate(target, endValue, duration, mode, true);
}

} // namespace engine
