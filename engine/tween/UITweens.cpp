/*
 * Builds tweens for UI components out of one shared template: each public function passes its
 * component, a getter and a setter to Make, which wraps them in closures and links the tween to
 * the component. No state is kept here; the running tween belongs to Tweening. The setters go
 * through the components' own set_ methods, and the single-channel and single-axis variants
 * rewrite only their part of the value.
 */
#include "engine/tween/UITweens.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

// Getter and setter through the Ref, so a destroyed component is never dereferenced.
template <class C, class T, class Get, class Set>
Tween Make(const Ref<C>& target, const char* kind, T endValue, float duration, Get get, Set set) {
    // A null or destroyed target is reported with its kind and ends in a default Tween, so callers
    // can chain on the result without a check of their own.
    if (!target) {
        Log::Warning(std::string("Tween: the target ") + kind + " is missing or destroyed");
        return Tween();
    }
    // The closures and the link hold the Ref by value, because they run long after this call and
    // the caller's reference may be gone by then.
    Ref<C> ref = target;
    // T comes from endValue, and the getter falls back to T{} once the component is gone.
    return Tweening::To([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                        [ref, set](T v) {
                            if (ref) set(*ref.get(), v);
                        },
                        endValue, duration)
        .SetLink(ref);
}

} // namespace

Tween DOFade(const Ref<CanvasGroup>& target, float endValue, float duration) {
    return Make(
        target, "canvas group", endValue, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.set_alpha(a); });
}

Tween DOFade(const Ref<Graphic>& target, float endValue, float duration) {
    return Make(
        target, "graphic", endValue, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // The colour is read again on every step, so red, green and blue changed elsewhere
            // during the fade survive: (1, 0, 0, 1) with a = 0.5 becomes (1, 0, 0, 0.5).
            Color c = g.color();
            c.a = a;
            g.set_color(c);
        });
}

Tween DOColor(const Ref<Graphic>& target, Color endValue, float duration) {
    return Make(
        target, "graphic", endValue, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color c) { g.set_color(c); });
}

Tween DOAnchorPos(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return Make(
        target, "rect transform", endValue, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.set_anchoredPosition(v); });
}

Tween DOAnchorPosX(const Ref<RectTransform>& target, float endValue, float duration) {
    return Make(
        target, "rect transform", endValue, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) {
            // Reading the current position on each step lets an X and a Y tween run together: (10,
            // 40) with x = 25 becomes (25, 40).
            Vector2 p = r.anchoredPosition();
            p.x = x;
            r.set_anchoredPosition(p);
        });
}

Tween DOAnchorPosY(const Ref<RectTransform>& target, float endValue, float duration) {
    return Make(
        target, "rect transform", endValue, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) {
            Vector2 p = r.anchoredPosition();
            p.y = y;
            r.set_anchoredPosition(p);
        });
}

Tween DOSizeDelta(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return Make(
        target, "rect transform", endValue, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.set_sizeDelta(v); });
}

Tween DOFillAmount(const Ref<Image>& target, float endValue, float duration) {
    return Make(
        target, "image", endValue, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float f) { i.set_fillAmount(f); });
}

} // namespace engine
