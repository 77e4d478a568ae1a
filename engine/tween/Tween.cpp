/*
 * Runs tweens: a shared core holds the state, handles point at it, and the manager steps the root
 * cores on each Update. A step passes from UpdateRoot (delay, start) to GotoFull (clamping,
 * completion, kill) to Apply, which writes a value through a setter or moves a sequence's
 * timeline; a sequence drives its nested tweens through the same GotoFull. User callbacks may
 * kill, restart or move the tween that is running them, so the code compares active and generation
 * afterwards and gives up when overtaken. Killing marks a core and runs OnKill; a later Compact
 * drops it and releases its closures.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace detail {
namespace {

// Halves go to the even neighbour, whatever the floating-point rounding mode.
int RoundHalfEven(double v) {
    // floor leaves a fraction in [0, 1), for negative values too. 2.5 has the even floor 2 and
    // stays 2; 3.5 has floor 3 and becomes 4; -2.5 has floor -3 and becomes -2.
    double f = std::floor(v);
    double d = v - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return static_cast<int>(f);
}

template <class T>
T Lerp(const T& start, const T& change, float t) {
    return start + change * t;
}
template <>
int Lerp<int>(const int& start, const int& change, float t) {
    return RoundHalfEven(static_cast<double>(start) + static_cast<double>(change) * static_cast<double>(t));
}

template <class T>
T Times(const T& v, int n) {
    return v * static_cast<float>(n);
}
template <>
int Times<int>(const int& v, int n) {
    return v * n;
}

// A tween of one value through a getter and a setter.
template <class T>
class TweenerCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endParam{};
    T startValue{};
    T changeValue{};
    // Set once startValue and changeValue are fixed, by Startup or by MakeFrom. Startup then
    // leaves them alone, so a From tween keeps its reversed pair.
    bool valuesReady = false;
    std::function<void(const T&, T&)> adjustChange;  // e.g. the shorter way for rotations

    void Startup() override {
        if (valuesReady) return;
        startValue = getter();
        T end = relative ? startValue + endParam : endParam;
        changeValue = end - startValue;
        // Runs after the plain difference is known and may replace it, so the tween can finish on
        // a value other than end, such as 370 instead of 10 for an angle.
        if (adjustChange) adjustChange(startValue, changeValue);
        valuesReady = true;
    }

    bool MakeFrom(bool isRelative) override {
        if (started || valuesReady || !active) return false;
        T current = getter();
        // With a current value of 4 and endParam 10, the tween runs from 10 back to 4 (change -6);
        // when relative, it runs from 14 (change -10).
        T from = isRelative ? current + endParam : endParam;
        startValue = from;
        changeValue = current - from;
        if (adjustChange) adjustChange(startValue, changeValue);
        valuesReady = true;
        setter(startValue);
        return true;
    }

    void Apply(float, float newFull, bool) override {
        int idx;
        float pos;
        LoopAt(newFull, idx, pos);
        // Odd loops run backwards by mirroring the position before easing, so the way back
        // retraces the same eased values: 0.5 s into a 2 s loop reads 1.5 s.
        if (loopType == LoopType::Yoyo && (idx & 1)) pos = duration - pos;
        T v = Lerp(startValue, changeValue, Progress(pos));
        // Each finished loop adds the whole change: start 0, change 10, idx 2 and progress 0.5
        // give 5 + 20 = 25.
        if (loopType == LoopType::Incremental && idx > 0) v = v + Times(changeValue, idx);
        setter(v);
    }

    void Rewind() override {
        position = 0;
        complete = false;
        if (valuesReady) setter(startValue);
    }

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
        adjustChange = nullptr;
    }
};

} // namespace

// One entry of a sequence's timeline: a nested tween over [start, end] or a callback at start.
struct SequenceItem {
    float start = 0;
    float end = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
};

class SequenceCore final : public TweenCore {
public:
    std::vector<SequenceItem> items;  // by start time, ties in insertion order
    // Where Join places a tween: the position asked for by the last added tween, before its delay,
    // or the beginning of the last appended interval.
    float lastInsert = 0;
    float timelinePos = -1;  // last applied timeline position; -1: before the start
    int timelineLoop = 0;

    bool IsSequence() const override { return true; }

    bool CanAdd(const char* what) const {
        if (!active || nested || started) {
            Log::Warning(std::string("Tween sequence: ") + what +
                         " refused (the sequence is killed, nested or already running)");
            return false;
        }
        return true;
    }

    void AddItem(SequenceItem item) {
        auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                   [](float s, const SequenceItem& i) { return s < i.start; });
        items.insert(at, std::move(item));
    }

    void InsertTween(float at, const std::shared_ptr<TweenCore>& t) {
        if (!CanAdd("adding a tween")) return;
        if (!t || !t->active || t->nested || t->started || t.get() == this) {
            Log::Warning("Tween sequence: a killed, nested or running tween cannot be added");
            return;
        }
        at = std::max(0.0f, at);
        // Endless loops would make FullDuration infinite, and with it the sequence's length, so
        // this comes before the item's end is worked out.
        if (t->Infinite()) t->loops = 1;
        // From here the manager no longer drives the tween and drops it from its list at the next
        // Compact; the item's shared_ptr keeps it alive.
        t->nested = true;
        t->delayComplete = true;
        SequenceItem item;
        // The delay moves into the item's start and is then cleared, so it counts once. Inserted
        // at 1 with delay 0.5 and length 2, the tween covers 1.5 to 3.5, while lastInsert becomes
        // 1.
        item.start = at + t->delay;
        t->delay = 0;
        item.end = item.start + t->FullDuration();
        item.tween = t;
        duration = std::max(duration, item.end);
        lastInsert = at;
        AddItem(std::move(item));
    }

    void InsertCallback(float at, std::function<void()> fn) {
        if (!CanAdd("adding a callback")) return;
        SequenceItem item;
        item.start = item.end = std::max(0.0f, at);
        item.callback = std::move(fn);
        duration = std::max(duration, item.start);
        AddItem(std::move(item));
    }

    void AppendInterval(float s) {
        if (!CanAdd("adding an interval")) return;
        // The interval has no item of its own; just the duration grows. With a length of 2, adding
        // 1 puts the next Append at 3 and the next Join at 2.
        lastInsert = duration;
        duration += std::max(0.0f, s);
    }

    void PrependInterval(float s) {
        if (!CanAdd("adding an interval")) return;
        s = std::max(0.0f, s);
        for (auto& i : items) {
            i.start += s;
            i.end += s;
        }
        lastInsert += s;
        duration += s;
    }

    bool MakeFrom(bool) override { return false; }

    void Release() override {
        TweenCore::Release();
        auto old = std::move(items);
        items.clear();
        for (auto& i : old)
            if (i.tween) i.tween->Release();
    }

    // Timeline position for a position within loop `loop`, eased over the whole timeline.
    float TimelineAt(int loop, float pos) const {
        if (loopType == LoopType::Yoyo && (loop & 1)) pos = duration - pos;
        // The sequence's ease bends time itself, and each nested tween then applies its own ease
        // on top. An overshooting ease can give less than 0 or more than duration; Touch clamps
        // that for each child.
        return duration <= 0 ? 0.0f : Progress(pos) * duration;
    }

    void RewindChildren() {
        // Backwards, so when several items drive the same property the earliest one writes its
        // start value last. Children that have not started are skipped, as they have not moved
        // anything yet.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto& t = it->tween;
            if (t && t->active && t->started && !t->TargetGone()) t->Rewind();
        }
    }

    void Rewind() override {
        position = 0;
        complete = false;
        RewindChildren();
        timelinePos = -1;
        timelineLoop = 0;
        ++generation;
    }

    // Brings a nested tween to `local` seconds into its span; false when the sequence was
    // killed or moved by a callback meanwhile.
    bool Touch(const SequenceItem& item, float local, bool callbacks, int gen) {
        auto t = item.tween;  // keeps it alive through its callbacks
        if (!t->active) return true;
        if (t->TargetGone()) {
            t->MarkKilled();
            return active && gen == generation;
        }
        // A move past an item's end lands the child exactly on its end, and a move back before its
        // start lands it on 0. For an item from 1 to 3, moving to 5 gives 4, clamped to 2.
        local = std::clamp(local, 0.0f, item.end - item.start);
        if (!t->started) {
            if (callbacks) {
                t->Begin();
            } else {
                t->started = true;
                t->Startup();
            }
            if (!active || gen != generation) return false;
        }
        t->GotoFull(local, callbacks, callbacks);
        return active && gen == generation;
    }

    // Moves the timeline from `from` to `to`, visiting items in time order (reverse order when
    // going back). Callbacks fire when their time is passed: from < c <= to going forward.
    bool Move(float from, float to, bool callbacks) {
        const int gen = generation;
        if (to >= from) {
            for (size_t i = 0; i < items.size(); ++i) {
                const SequenceItem item = items[i];
                if (item.callback) {
                    if (callbacks && from < item.start && item.start <= to) {
                        item.callback();
                        if (!active || gen != generation) return false;
                    }
                } else if (to >= item.start && from < item.end) {
                    if (!Touch(item, to - item.start, callbacks, gen)) return false;
                }
            }
        } else {
            for (size_t i = items.size(); i-- > 0;) {
                const SequenceItem item = items[i];
                if (item.callback) {
                    // The mirror of the forward test: to <= c < from. A callback exactly at the
                    // far turning point of a yoyo has fired on the way there and is not fired
                    // again on the way back.
                    if (callbacks && to <= item.start && item.start < from) {
                        item.callback();
                        if (!active || gen != generation) return false;
                    }
                } else if (to < item.end && from > item.start) {
                    if (!Touch(item, to - item.start, callbacks, gen)) return false;
                }
            }
        }
        // Reached only when no callback took over; an overtaken move must not overwrite the
        // position set by the newer one.
        timelinePos = to;
        return true;
    }

    void Apply(float, float newFull, bool callbacks) override {
        int idx;
        float pos;
        LoopAt(newFull, idx, pos);
        if (idx < timelineLoop) {  // jumped back over loops
            RewindChildren();
            timelineLoop = 0;
            timelinePos = -1;
        }
        // Finishes the loops in between before entering idx. With Restart and a linear ease, a 2 s
        // timeline going from 1.5 to 4.5 moves 1.5 to 2, then -1 to 2, then -1 to 0.5. Starting at
        // -1 rather than 0 lets callbacks at time 0 fire again.
        while (timelineLoop < idx) {
            if (!Move(timelinePos, TimelineAt(timelineLoop, duration), callbacks)) return;
            ++timelineLoop;
            if (loopType != LoopType::Yoyo) {
                RewindChildren();
                timelinePos = -1;
            }
            // A huge step over endless loops: skip whole pairs of loops (same direction).
            int left = idx - timelineLoop;
            // An even skip keeps the yoyo direction. With idx 101 and timelineLoop 1, left is 100
            // and 98 loops are skipped, so loops 99 and 100 are played before loop 101. Callbacks
            // in the skipped loops do not fire.
            if (left > 64) timelineLoop += (left - 2) & ~1;
        }
        Move(timelinePos, TimelineAt(idx, pos), callbacks);
    }
};

void WarnFromRefused() { Log::Warning("Tween: From applies only to a value tween before it starts"); }

// Drops a tween and everything nested in it without any callback.
void Deactivate(TweenCore& t) {
    t.active = false;
    t.playing = false;
    if (auto* s = dynamic_cast<SequenceCore*>(&t))
        for (auto& item : s->items)
            if (item.tween) Deactivate(*item.tween);
}

void TweenCore::Rewind() {
    position = 0;
    complete = false;
}

bool TweenCore::MakeFrom(bool) { return false; }

void TweenCore::Release() {
    onStart = onUpdate = onComplete = onKill = nullptr;
    customEase = nullptr;
    aliveCheck = nullptr;
}

float TweenCore::FullDuration() const {
    if (duration <= 0) return 0.0f;
    if (Infinite()) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

void TweenCore::LoopAt(float full, int& loopIndex, float& loopPosition) const {
    if (duration <= 0) {
        loopIndex = std::max(loops, 1) - 1;
        loopPosition = 0;
        return;
    }
    double q = std::floor(static_cast<double>(full) / static_cast<double>(duration));
    q = std::clamp(q, 0.0, 2.0e9);
    loopIndex = static_cast<int>(q);
    // The exact end belongs to the last loop, not to a new one: at 3 s of three 1 s loops this
    // gives loop 2 at position 1 rather than loop 3 at 0.
    if (!Infinite() && loopIndex >= loops) {
        loopIndex = loops - 1;
        loopPosition = duration;
        return;
    }
    loopPosition = std::clamp(full - static_cast<float>(loopIndex) * duration, 0.0f, duration);
}

float TweenCore::Progress(float loopPosition) const {
    if (customEase) return customEase(duration > 0 ? loopPosition / duration : 1.0f);
    return EaseEvaluate(ease, loopPosition, duration, overshoot, period);
}

void TweenCore::Begin() {
    // Set before Startup and OnStart, so a Complete or Goto from inside the callback does not
    // start the tween a second time.
    started = true;
    Startup();
    if (onStart) onStart();
}

void TweenCore::UpdateRoot(float dt) {
    if (!active || !playing || complete || nested || !(dt > 0)) return;
    if (TargetGone()) {
        MarkKilled();
        return;
    }
    if (!delayComplete) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // Only the time beyond the delay is passed on: delay 0.5, 0.4 already waited and a step of
        // 0.2 leave 0.1 for the tween.
        dt = elapsedDelay - delay;
        elapsedDelay = delay;
        delayComplete = true;
    }
    if (!started) {
        const int gen = generation;
        Begin();
        // OnStart may have killed, paused or moved the tween; the rest of this step is then
        // dropped.
        if (!active || gen != generation || !playing) return;
    }
    GotoFull(position + dt, true, true);
}

void TweenCore::GotoFull(float full, bool internalCallbacks, bool ownCallbacks) {
    const float total = FullDuration();
    bool atEnd = false;
    if (!(full < total)) {  // also a zero duration
        full = total;
        atEnd = true;
    }
    full = std::max(0.0f, full);
    // Every call takes a new number. A callback that jumps again changes generation, and this call
    // then stops instead of undoing the newer state.
    const int gen = ++generation;
    const float prev = position;
    position = full;
    auto keep = shared_from_this();
    Apply(prev, full, internalCallbacks);
    if (!active || gen != generation) return;
    if (ownCallbacks && onUpdate) {
        onUpdate();
        if (!active || gen != generation) return;
    }
    if (!atEnd) {
        complete = false;
        return;
    }
    // The flag is set before OnComplete, so the callback sees a finished tween, and going to the
    // end again does not fire it twice. A Restart in the callback changes generation, which spares
    // the tween the kill below.
    if (!complete) {
        complete = true;
        if (ownCallbacks && onComplete) {
            onComplete();
            if (!active || gen != generation) return;
        }
    }
    // Nested tweens stay alive after completing, since a looping or rewound sequence has to play
    // them again.
    if (complete && autoKill && !nested) MarkKilled();
}

void TweenCore::MarkKilled() {
    if (!active) return;
    // Cleared first, so a Kill from inside OnKill finds an inactive tween and OnKill does not fire
    // again.
    active = false;
    playing = false;
    auto keep = shared_from_this();
    if (auto* s = dynamic_cast<SequenceCore*>(this)) {
        for (auto& item : s->items)
            if (item.tween) item.tween->MarkKilled();
    }
    if (onKill) onKill();
}

void TweenCore::DoKill(bool withComplete) {
    if (!active) return;
    auto keep = shared_from_this();
    if (withComplete) DoComplete(false);
    MarkKilled();
}

void TweenCore::DoComplete(bool withCallbacks) {
    if (!active || Infinite() || complete) return;
    auto keep = shared_from_this();
    delayComplete = true;
    if (!started) {
        const int gen = generation;
        Begin();
        if (!active || gen != generation) return;
    }
    GotoFull(FullDuration(), withCallbacks, true);
}

void TweenCore::DoRestart(bool includeDelay) {
    if (!active) return;
    // started stays true, so the captured start values are reused and OnStart does not fire again.
    if (started) Rewind();
    ++generation;
    position = 0;
    complete = false;
    if (includeDelay) {
        elapsedDelay = 0;
        delayComplete = delay <= 0;
    }
    playing = true;
}

void TweenCore::DoGoto(float to, bool andPlay) {
    if (!active) return;
    auto keep = shared_from_this();
    delayComplete = true;
    elapsedDelay = delay;
    if (!started) {
        started = true;
        Startup();
    }
    if (!(to < FullDuration())) {
        playing = andPlay;
        DoComplete(false);
        return;
    }
    GotoFull(std::max(0.0f, to), false, false);
    playing = andPlay;
}

} // namespace detail


// ---- Sequence ----

detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence Sequence::Append(const Tween& t) {
    if (core_) seq()->InsertTween(core_->duration, t.core());
    return *this;
}
Sequence Sequence::Join(const Tween& t) {
    if (core_) seq()->InsertTween(seq()->lastInsert, t.core());
    return *this;
}
Sequence Sequence::Insert(float atPosition, const Tween& t) {
    if (core_) seq()->InsertTween(atPosition, t.core());
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) {
    if (core_) seq()->AppendInterval(seconds);
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) {
    if (core_) seq()->PrependInterval(seconds);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) seq()->InsertCallback(core_->duration, std::move(fn));
    return *this;
}
Sequence Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
    if (core_) seq()->InsertCallback(atPosition, std::move(fn));
    return *this;
}

// ---- Tweening ----

namespace {

template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
                  std::function<void(const T&, T&)> adjust = nullptr) {
    auto t = std::make_shared<detail::TweenerCore<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->endParam = endValue;
    t->duration = std::max(0.0f, duration);
    t->ease = Tweening::DEFAULT_EASE;
    t->delayComplete = true;
    t->adjustChange = std::move(adjust);
    TweenManager::Add(t);
    return Tween(t);
}

float WrapAngle(float a) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, -200 becomes 160, and exactly 180 stays 180.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

} // namespace

Tween Tweening::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeTweener<float>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
    return MakeTweener<int>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return MakeTweener<Vector2>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return MakeTweener<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::To(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 end, float duration) {
    return MakeTweener<Vector4>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeTweener<Color>(std::move(g), std::move(s), end, duration);
}
Tween Tweening::ToEuler(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration,
                        RotateMode mode) {
    std::function<void(const Vector3&, Vector3&)> adjust;
    // From 350 to 10 the plain change is -340, which wraps to 20. In the other mode adjust stays
    // empty and the full difference is kept.
    if (mode == RotateMode::Fast) {
        adjust = [](const Vector3&, Vector3& change) {
            change = {WrapAngle(change.x), WrapAngle(change.y), WrapAngle(change.z)};
        };
    }
    return MakeTweener<Vector3>(std::move(g), std::move(s), end, duration, std::move(adjust));
}

engine::Sequence Tweening::Sequence() {
    auto s = std::make_shared<detail::SequenceCore>();
    s->ease = Ease::Linear;
    s->delayComplete = true;
    TweenManager::Add(s);
    return engine::Sequence(s);
}

int Tweening::KillById(int id, bool complete) {
    // Variants compare by type as well as by value, so the number 1 does not match the text "1",
    // and a tween without an id matches neither.
    TweenId want = id;
    return TweenManager::KillWhere([&](const detail::TweenCore& t) { return t.id == want; }, complete);
}
int Tweening::KillById(const std::string& id, bool complete) {
    TweenId want = id;
    return TweenManager::KillWhere([&](const detail::TweenCore& t) { return t.id == want; }, complete);
}
int Tweening::KillByTarget(const void* target, bool complete) {
    // Tweens without a target hold null, so a null search would otherwise match all of them.
    if (!target) return 0;
    return TweenManager::KillWhere([&](const detail::TweenCore& t) { return t.target == target; }, complete);
}
int Tweening::KillAll(bool complete) {
    return TweenManager::KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

// ---- TweenManager ----

namespace {

struct ManagerState {
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;  // creation order
    bool updating = false;
};
ManagerState& State() {
    static ManagerState s;
    return s;
}

bool Dead(const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->nested; }

// Takes killed and nested tweens out of the list and releases the killed ones. Only called
// while no tween callback runs.
void Compact() {
    std::vector<std::shared_ptr<detail::TweenCore>> killed;
    auto& list = State().tweens;
    for (auto& t : list)
        if (!t->active) killed.push_back(t);
    // The killed tweens leave the list before Release runs, because destroying their closures can
    // run code that uses the manager.
    std::erase_if(list, Dead);
    for (auto& t : killed) t->Release();
}

void PlayerUpdate() { TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

} // namespace

void TweenManager::Add(std::shared_ptr<detail::TweenCore> t) {
    // The player loop drives the tweens once the first one exists.
    static const bool hooked = (Player::RegisterService(&PlayerUpdate, &TweenManager::Reset), true);
    (void)hooked;
    State().tweens.push_back(std::move(t));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (State().updating) return;  // not re-entered from a callback
    State().updating = true;
    // Tweens added by callbacks during this update are not in the snapshot: they start next time.
    const auto snapshot = State().tweens;
    for (const auto& t : snapshot) {
        // Tested at each turn, since an earlier tween's callback may have killed this one or put
        // it in a sequence.
        if (Dead(t)) continue;
        try {
            t->UpdateRoot(t->independentUpdate ? unscaledDt : scaledDt);
        } catch (const std::exception& e) {
            Log::Exception("Tween update", e);
            try {
                t->MarkKilled();
            } catch (const std::exception& e2) {
                Log::Exception("Tween kill", e2);
            }
        }
    }
    State().updating = false;
    Compact();
}

int TweenManager::TotalActiveTweens() {
    int n = 0;
    for (const auto& t : State().tweens) n += Dead(t) ? 0 : 1;
    return n;
}

void TweenManager::Reset() {
    for (auto& t : State().tweens) detail::Deactivate(*t);
    // During an update, the running loop skips the deactivated tweens and the Compact at its end
    // removes them.
    if (!State().updating) Compact();
}

int TweenManager::KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete) {
    const auto snapshot = State().tweens;
    int n = 0;
    for (const auto& t : snapshot) {
        if (Dead(t) || !match(*t)) continue;
        t->DoKill(complete);
        ++n;
    }
    return n;
}

} // namespace engine
