#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// How a tween with several loops goes round: from the start again, back and forth, or on from
// where the previous loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Rotation tweens: Fast takes the shorter way on each axis; FastBeyond360 turns by the full
// difference, so 0 -> -360 is one whole turn.
enum class RotateMode { Fast, FastBeyond360 };

// Identifier given with SetId: none, a number or a text.
using TweenId = std::variant<std::monostate, int, std::string>;

class Tween;
class Sequence;

namespace detail {

class SequenceCore;
void WarnFromRefused();

// State shared by every handle of one tween. The manager holds running root tweens; a sequence
// holds its nested ones. Main thread only.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0;  // one loop, without the delay
    int loops = 1;       // -1: for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    Ease ease = Ease::Linear;
    float overshoot = EASE_DEFAULT_OVERSHOOT;
    float period = EASE_DEFAULT_PERIOD;
    std::function<float(float)> customEase;  // fraction of the loop -> progress
    bool independentUpdate = false;          // runs on unscaled time
    bool autoKill = true;
    bool relative = false;
    TweenId id;
    const void* target = nullptr;          // compared for identity only
    std::function<bool()> aliveCheck;      // false once the target object is gone
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State.
    bool active = true;     // false once killed
    bool playing = true;
    bool started = false;   // start values captured, OnStart fired
    bool complete = false;
    bool delayComplete = false;
    bool nested = false;    // owned by a sequence
    float elapsedDelay = 0;
    float position = 0;     // elapsed time over all loops, without the delay
    int generation = 0;     // bumped by every jump, so a running move can tell it was overtaken

    virtual bool IsSequence() const { return false; }
    // Captures the start values (tweeners) at the first update after the delay.
    virtual void Startup() {}
    // Applies the tween at `newFull` after being at `prevFull`.
    virtual void Apply(float prevFull, float newFull, bool internalCallbacks) = 0;
    // Puts everything back to the start values without callbacks.
    virtual void Rewind();
    // Turns a tweener into one that comes from its end value; false when it cannot.
    virtual bool MakeFrom(bool isRelative);
    // Drops every callback and nested tween of a killed tween, so captured handles cannot keep
    // it alive in a cycle. The manager calls it when no callback is running.
    virtual void Release();

    bool Infinite() const { return loops < 0; }
    float FullDuration() const;  // all loops; infinity for endless loops
    void LoopAt(float full, int& loopIndex, float& loopPosition) const;
    float Progress(float loopPosition) const;  // eased progress 0..1 within one loop
    bool TargetGone() const { return aliveCheck && !aliveCheck(); }

    void Begin();                       // startup + OnStart
    void UpdateRoot(float dt);          // one manager step
    void GotoFull(float full, bool internalCallbacks, bool ownCallbacks);
    void DoKill(bool complete);
    void DoComplete(bool withCallbacks);
    void DoRestart(bool includeDelay);
    void DoGoto(float to, bool andPlay);
    void MarkKilled();                  // inactive + OnKill, children first
};

} // namespace detail

// Handle operations shared by Tween and Sequence. Every call on an empty or killed handle does
// nothing; control calls on a tween nested in a sequence are ignored (the sequence drives it).
template <class Self>
class TweenHandle {
public:
    explicit operator bool() const { return core_ != nullptr; }

    bool IsActive() const { return core_ && core_->active; }
    bool IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
    bool IsComplete() const { return IsActive() && core_->complete; }
    float Duration(bool includeLoops = true) const {
        return !core_ ? 0.0f : includeLoops ? core_->FullDuration() : core_->duration;
    }
    // Elapsed time without the delay.
    float Elapsed(bool includeLoops = true) const {
        if (!core_) return 0.0f;
        if (includeLoops) return core_->position;
        int idx;
        float pos;
        core_->LoopAt(core_->position, idx, pos);
        return pos;
    }
    int CompletedLoops() const {
        if (!core_) return 0;
        if (core_->complete) return core_->loops;
        int idx;
        float pos;
        core_->LoopAt(core_->position, idx, pos);
        return core_->duration > 0 ? idx : 0;
    }

    // Kills the tween; with complete, sends it to its end first (OnComplete fires). OnKill fires.
    void Kill(bool complete = false) const { if (Controllable()) core_->DoKill(complete); }
    void Pause() const { if (Controllable()) core_->playing = false; }
    void Play() const { if (Controllable() && !core_->complete) core_->playing = true; }
    // Back to the start values and playing again (the delay too, when asked).
    void Restart(bool includeDelay = true) const { if (Controllable()) core_->DoRestart(includeDelay); }
    // To the end (no effect with endless loops). A sequence's inner callbacks fire only withCallbacks.
    void Complete(bool withCallbacks = false) const { if (Controllable()) core_->DoComplete(withCallbacks); }
    // To a time over all loops, without callbacks; at the end it completes.
    void Goto(float to, bool andPlay = false) const { if (Controllable()) core_->DoGoto(to, andPlay); }

    Self SetEase(Ease ease, float overshootOrAmplitude = EASE_DEFAULT_OVERSHOOT, float period = EASE_DEFAULT_PERIOD) {
        if (core_) {
            core_->ease = ease;
            core_->overshoot = overshootOrAmplitude;
            core_->period = period;
            core_->customEase = nullptr;
        }
        return self();
    }
    // A custom ease: fraction of the loop (0..1) -> progress.
    Self SetEase(std::function<float(float)> customEase) {
        if (core_) core_->customEase = std::move(customEase);
        return self();
    }
    // An animation curve as the ease, stretched so that its last key falls at the loop's end.
    template <class Curve>
        requires requires(const Curve& c) {
            c.Evaluate(0.0f);
            c.keys().back().time;
        }
    Self SetEase(const Curve& curve) {
        return SetEase(std::function<float(float)>([curve](float t) {
            float last = curve.keys().empty() ? 1.0f : curve.keys().back().time;
            return curve.Evaluate(t * last);
        }));
    }
    // loops: 1 by default, -1 for ever (0 counts as 1).
    Self SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        if (core_ && !core_->nested) {
            core_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            core_->loopType = loopType;
        }
        return self();
    }
    Self SetDelay(float seconds) {
        if (core_ && !core_->nested && !core_->started) {
            core_->delay = seconds > 0 ? seconds : 0.0f;
            core_->delayComplete = false;
        }
        return self();
    }
    // true: runs on unscaled time, so it goes on while the time scale is 0.
    Self SetUpdate(bool isIndependentUpdate) {
        if (core_) core_->independentUpdate = isIndependentUpdate;
        return self();
    }
    Self SetAutoKill(bool autoKillOnCompletion = true) {
        if (core_) core_->autoKill = autoKillOnCompletion;
        return self();
    }
    // The end value is an offset from the start value.
    Self SetRelative(bool isRelative = true) {
        if (core_ && !core_->started) core_->relative = isRelative;
        return self();
    }
    // Runs from the given value to the current one; the target takes the given value at once.
    Self From(bool isRelative = false) {
        if (core_ && !core_->MakeFrom(isRelative)) detail::WarnFromRefused();
        return self();
    }
    Self SetId(int id) {
        if (core_) core_->id = id;
        return self();
    }
    Self SetId(std::string id) {
        if (core_) core_->id = std::move(id);
        return self();
    }
    // The object the tween works on, for killing by target (compared by identity only).
    Self SetTarget(const void* target) {
        if (core_) core_->target = target;
        return self();
    }
    // Ties the tween to an object: once `alive` is false the tween is killed and never touches it.
    Self SetAliveCheck(std::function<bool()> alive) {
        if (core_) core_->aliveCheck = std::move(alive);
        return self();
    }
    // Ties the tween to a scene object: it becomes the tween's target (KillByTarget finds it) and
    // once the object is destroyed the tween is killed before it touches the object again.
    Self SetLink(const Ref<Object>& object) {
        if (core_) {
            core_->target = object.get();
            core_->aliveCheck = [object] { return static_cast<bool>(object); };
        }
        return self();
    }
    Self OnStart(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onStart, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onUpdate, std::move(fn)); }
    Self OnComplete(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onComplete, std::move(fn)); }
    Self OnKill(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onKill, std::move(fn)); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;

private:
    Self self() const { return static_cast<const Self&>(*this); }
    bool Controllable() const { return IsActive() && !core_->nested; }
    Self SetCallback(std::function<void()> detail::TweenCore::*slot, std::function<void()> fn) {
        if (core_) (*core_).*slot = std::move(fn);
        return self();
    }
};

// A handle to one tween: a value tween or any sequence. Copies share the tween.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    bool operator==(const Tween& o) const { return core_ == o.core_; }
};

// A timeline of tweens, intervals and callbacks. Build it before its first update; later
// additions, tweens already running or nested elsewhere, and killed tweens are refused with a
// warning. A nested tween's delay shifts it on the timeline; endless nested loops count once.
// Its ease (Linear unless set) eases the whole timeline. Incremental loops of a sequence restart.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    operator Tween() const { return Tween(core_); }

    Sequence Append(const Tween& t);                   // at the end
    Sequence Join(const Tween& t);                     // with the last tween added
    Sequence Insert(float atPosition, const Tween& t); // at a time
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);           // moves everything later
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atPosition, std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
};

// Entry points: value tweens through a getter and a setter, sequences, and kills.
// A tween starts at the first manager update after its creation (which also advances it by that
// update's time) and captures its start value then; a zero-duration tween completes at that
// update. Value tweens take DEFAULT_EASE unless given another.
class Tweening {
public:
    // The ease of every value tween that is not given one.
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    // Any getter and setter: the value type is the getter's result, so an end value such as 1
    // for a float getter still makes a float tween.
    template <class G, class S, class E>
        requires std::invocable<G&>
    static Tween To(G getter, S setter, E endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<G&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color>,
                      "tweens work on float, int, Vector2, Vector3, Vector4 and Color values");
        return To(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                  static_cast<T>(endValue), duration);
    }
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    // Rounds to the nearest integer, halves to even.
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    // Euler angles (degrees) read by `getter`, written through `setter`, turned as `mode` says.
    static Tween ToEuler(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                         float duration, RotateMode mode = RotateMode::Fast);

    static engine::Sequence Sequence();

    // Kill the running (root) tweens with that id, that target, or all; returns how many.
    static int KillById(int id, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillByTarget(const void* target, bool complete = false);
    static int KillByTarget(const Object* target, bool complete = false) {
        return KillByTarget(static_cast<const void*>(target), complete);
    }
    static int KillAll(bool complete = false);
};

// Drives every root tween. The player loop calls Update once a frame; tests call it directly.
class TweenManager {
public:
    // Advances scaled tweens by scaledDt and unscaled ones by unscaledDt. A step of 0 or less
    // leaves a tween as it is (time scale 0 freezes the scaled ones). Tweens created during the
    // update wait for the next one. A callback that throws is logged and its tween killed.
    static void Update(float scaledDt, float unscaledDt);
    // Root tweens alive (killed ones and those nested in sequences are not counted).
    static int TotalActiveTweens();
    // Drops every tween without callbacks. Tests call it between cases.
    static void Reset();

    static void Add(std::shared_ptr<detail::TweenCore> t);
    static int KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
};

} // namespace engine
