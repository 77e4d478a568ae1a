#pragma once
// A bar display of the music a source plays: the left half follows a low band of the left
// channel, the right half a higher band of the right channel. T is the bar's visual component.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace game {

enum class SampleChannel : int32_t { N256 = 256, N512 = 512, N1024 = 1024, N2048 = 2048 };

// The bar maths, apart from the scene so that it can be checked alone.
struct MusicBarMath {
    // A bar rises toward its target at the rise rate; when the target is below it, it falls
    // toward the rest height at the fall rate, whatever the target.
    static float NextHeight(float y0, float target, float dt, float upSpeed, float downSpeed, float minHeight) {
        float y1 = engine::Mathf::Lerp(y0, target, dt * upSpeed);
        if (y1 >= y0) return y1;
        return engine::Mathf::Lerp(y0, minHeight, dt * downSpeed);
    }
    // A spectrum value, 0 past the end of the spectrum.
    static float Bin(const std::vector<float>& spectrum, int index) {
        return index >= 0 && index < static_cast<int>(spectrum.size()) ? spectrum[static_cast<std::size_t>(index)] : 0.0f;
    }
};

template <typename T>
class MusicView : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> AudioSource;
    SampleChannel Channel = SampleChannel::N1024;
    engine::FFTWindow FFTMethod = engine::FFTWindow::Blackman;
    engine::Ref<engine::GameObject> Bar;
    int BarCount = 128;
    std::optional<engine::Gradient> Gradient;
    float MinHeight = 1;
    bool isLimitHeight = false;
    float MaxHeight = 500;
    float Level = 4;
    float UpSpeed = 30;
    float DownSpeed = 3;
    float BassSensibility = 60;
    float BassHeight = 1.5f;
    int BassHorizontalScale = 1;
    int BassOffset = 10;
    float TrebleSensibility = 120;
    float TrebleHeight = 1.35f;
    int TrebleHorizontalScale = 3;
    int TrebleOffset = 40;
    int BarWidth = 1;
    float BarSpacing = 1.5f;
    float PaddingLeft = 0;
    std::optional<std::vector<engine::Ref<T>>> Bars;
    bool IsOn = false;
    bool PlayOnAwake = false;

    // Creates BarCount bars under this object as copies of the Bar template (its name, its
    // rectangle when it is a UI object, and a T set up like the template's), spaced along the
    // right axis, at rest height, coloured across the gradient; then hides the template.
    void Initialize() {
        std::vector<engine::Ref<T>> bars;
        bars.reserve(static_cast<std::size_t>(BarCount > 0 ? BarCount : 0));
        const int half = GetHalfBarCount();
        engine::Ref<T> model = Bar ? Bar->template GetComponent<T>() : engine::Ref<T>();
        for (int j = 0; j < BarCount; ++j) {
            engine::Ref<T> bar = CreateBar(model);
            auto go = bar->gameObject();
            go->transform()->set_localPosition(engine::Vector3::right() *
                                               (BarSpacing * static_cast<float>(j - half) + PaddingLeft));
            go->transform()->set_localScale({static_cast<float>(BarWidth), MinHeight, 0});
            const float at = static_cast<float>(j) / static_cast<float>(BarCount);
            OnInitBarColor(Gradient ? Gradient->Evaluate(at) : engine::Color::white(), bar);
            bars.push_back(bar);
        }
        Bars = std::move(bars);
        if (Bar) Bar->SetActive(false);
    }
    void Open() { IsOn = true; }
    void Close() { IsOn = false; }
    int GetHalfBarCount() const { return BarCount / 2; }

protected:
    virtual void OnInitBarColor(engine::Color /*color*/, const engine::Ref<T>& /*bar*/) {}
    // Sets up a new bar's component like the template's (`model` may be none).
    virtual void CopyBar(const engine::Ref<T>& /*model*/, const engine::Ref<T>& /*bar*/) {}

    void Awake() override {
        if (PlayOnAwake) {
            Initialize();
            Open();
        }
    }

    void LateUpdate() override {
        if (!Bars || !AudioSource) return;
        const float dt = engine::Time::deltaTime();
        if (!IsOn) {
            for (auto& bar : *Bars) {
                if (!bar) continue;
                auto t = bar->transform();
                engine::Vector3 s = t->localScale();
                s.y = engine::Mathf::Lerp(s.y, MinHeight, dt * DownSpeed);
                t->set_localScale(s);
            }
            return;
        }
        const int n = static_cast<int>(Channel);
        left_.assign(static_cast<std::size_t>(n), 0.0f);
        right_.assign(static_cast<std::size_t>(n), 0.0f);
        AudioSource->GetSpectrumData(left_.data(), n, 0, FFTMethod);
        AudioSource->GetSpectrumData(right_.data(), n, 1, FFTMethod);
        const int half = GetHalfBarCount();
        for (int i = 0; i < half; ++i) {
            float leftTarget = MusicBarMath::Bin(left_, BassOffset + i * BassHorizontalScale) * BassSensibility *
                               BassHeight * Level;
            float rightTarget = MusicBarMath::Bin(right_, TrebleOffset + i * TrebleHorizontalScale) *
                                TrebleSensibility * TrebleHeight * Level;
            if (isLimitHeight) {
                leftTarget = engine::Mathf::Clamp(leftTarget, 0.0f, MaxHeight);
                rightTarget = engine::Mathf::Clamp(rightTarget, 0.0f, MaxHeight);
            }
            MoveBar(static_cast<std::size_t>(i), leftTarget, dt);
            MoveBar(static_cast<std::size_t>(half + i), rightTarget, dt);
        }
    }

private:
    // One bar object under this one, with the template's name and, for a UI template, the same
    // kind of transform with the template's anchors, pivot and size.
    engine::Ref<T> CreateBar(const engine::Ref<T>& model) {
        const std::string name = Bar ? Bar->name() : std::string("Bar");
        auto rectModel = Bar ? engine::RefCast<engine::RectTransform>(Bar->transform()) : engine::Ref<engine::RectTransform>();
        engine::Ref<engine::GameObject> go =
            rectModel ? engine::GameObject::Create<engine::RectTransform>(name) : engine::GameObject::Create(name);
        go->transform()->SetParent(transform(), false);
        if (rectModel) {
            auto rect = engine::RefCast<engine::RectTransform>(go->transform());
            rect->set_anchorMin(rectModel->anchorMin());
            rect->set_anchorMax(rectModel->anchorMax());
            rect->set_pivot(rectModel->pivot());
            rect->set_sizeDelta(rectModel->sizeDelta());
        }
        engine::Ref<T> bar = go->template GetComponent<T>();
        if (!bar) bar = go->template AddComponent<T>();
        CopyBar(model, bar);
        return bar;
    }
    void MoveBar(std::size_t index, float target, float dt) {
        if (index >= Bars->size() || !(*Bars)[index]) return;
        auto t = (*Bars)[index]->transform();
        engine::Vector3 s = t->localScale();
        s.y = MusicBarMath::NextHeight(s.y, target, dt, UpSpeed, DownSpeed, MinHeight);
        t->set_localScale(s);
    }
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace game
