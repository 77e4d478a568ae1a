#pragma once

namespace engine {

// Easing curves for tweens. Each maps elapsed/duration in [0, 1] to a progress that starts at 0
// and ends at 1 (Back and Elastic overshoot in between).
enum class Ease {
    Unset,  // a tween created with this takes the default ease
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Overshoot of the Back eases and amplitude of the Elastic eases when none is given.
inline constexpr float EASE_DEFAULT_OVERSHOOT = 1.70158f;
// Period of the Elastic eases when none is given (0 picks 0.3, or 0.45 for InOutElastic).
inline constexpr float EASE_DEFAULT_PERIOD = 0.0f;

// Progress of `ease` at `time` of `duration` seconds. A duration of 0 or less gives 1.
float EaseEvaluate(Ease ease, float time, float duration, float overshootOrAmplitude = EASE_DEFAULT_OVERSHOOT,
                   float period = EASE_DEFAULT_PERIOD);

} // namespace engine
