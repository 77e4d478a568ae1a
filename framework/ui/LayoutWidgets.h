#pragma once
// Layout, sizing and motion widgets of the screen layouts: a grid whose children glide to
// their new cells, text fitters that grow a rectangle with its text up to a limit, a scaler
// that fits a rectangle to its parent, a bar whose width shows a fraction, an easing image
// fill, a marquee text inside a mask and a selector of stored rectangle layouts.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// A grid layout whose children glide from where they were to their new cells.
class LerpGridLayoutGroup : public engine::GridLayoutGroup {
public:
    static constexpr float LERP_SPEED = 2.0f;
    float LerpTime = 0;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool haveChangePos() const { return _haveChangePos; }

protected:
    void Update() override;

private:
    using PositionMap = std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>>;
    void Place(int axis);
    void Record(PositionMap& map) const;
    static const engine::Vector3* Find(const PositionMap& map, const engine::Transform* t);

    PositionMap _dicV3Old;
    PositionMap _dicV3New;
    bool _haveChangePos = false;
};

// Grows its rectangle to the preferred size of the text on its object, up to a maximum, on
// the axes that are limited.
template <typename TText>
class TextSizeFitterBase : public engine::UIBehaviour, public engine::ILayoutSelfController {
public:
    bool LimitWidth() const { return _limitWidth; }
    void set_LimitWidth(bool v) { Set(_limitWidth, v); }
    float MaxWidth() const { return _maxWidth; }
    void set_MaxWidth(float v) { Set(_maxWidth, v); }
    bool LimitHeight() const { return _limitHeight; }
    void set_LimitHeight(bool v) { Set(_limitHeight, v); }
    float MaxHeight() const { return _maxHeight; }
    void set_MaxHeight(float v) { Set(_maxHeight, v); }

    void SetLayoutHorizontal() override {
        if (!_limitWidth || !Text()) return;
        Rectangle()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                               engine::Mathf::Min(m_text->preferredWidth(), _maxWidth));
    }
    void SetLayoutVertical() override {
        if (!_limitHeight || !Text()) return;
        Rectangle()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                               engine::Mathf::Min(m_text->preferredHeight(), _maxHeight));
    }

    engine::Ref<engine::RectTransform> Rectangle() {
        if (!m_Rect) m_Rect = engine::RefCast<engine::RectTransform>(transform());
        return m_Rect;
    }
    engine::Ref<TText> Text() {
        if (!m_text) m_text = GetComponent<TText>();
        return m_text;
    }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { engine::LayoutRebuilder::MarkLayoutForRebuild(Rectangle()); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetDirty() {
        if (isActiveAndEnabled()) engine::LayoutRebuilder::MarkLayoutForRebuild(Rectangle());
    }

private:
    template <typename V>
    void Set(V& field, V value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    bool _limitWidth = false;
    float _maxWidth = 100;
    bool _limitHeight = false;
    float _maxHeight = 100;
    engine::Ref<engine::RectTransform> m_Rect;
    engine::Ref<TText> m_text;
};

// On a plain text.
class TxtSizeFitter : public TextSizeFitterBase<engine::Text> {};
// On a rich-text label.
class TxtProSizeFitter : public TextSizeFitterBase<engine::Label> {};

// Scales its rectangle uniformly so that its width (or height) matches its parent's.
class ScaleFitParent : public engine::Behaviour {
public:
    enum class MatchType : std::int32_t { Width = 0, Height = 1 };
    MatchType Match = MatchType::Width;
    bool ExpandWidthOrHeight = false;
    bool Flexible = false;
    // Upper bound of the parent extent when Flexible is set.
    float FlexibleWidthOrHeight = 0;

    // Fits now; a match type other than the two throws std::out_of_range.
    void DoMatch();

private:
    void Fit(bool width);
    engine::Ref<engine::RectTransform> m_Rect;
    engine::Ref<engine::RectTransform> m_ParentRect;
};

// A horizontal bar over an image whose width shows a fraction: lock width when empty, the
// full width when full.
class FilledHorizontalImgBar {
public:
    FilledHorizontalImgBar(engine::Ref<engine::Image> img, float width, float lockWidth);
    const engine::Ref<engine::Image>& Img() const { return _img; }
    const engine::Ref<engine::RectTransform>& Rectangle() const { return _rectTransform; }
    float FillAmount() const;
    // Clamps the fraction to 0..1.
    void SetFillAmount(float fraction);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _img;
    float _validWidth;
    float _lockWidth;
};

// Eases an image's fill amount towards a target; its owner calls Update every frame.
class FillAmountLerpImg {
public:
    static constexpr float WAIT_TO_LERP_TIME = 0.5f;
    FillAmountLerpImg(engine::Ref<engine::Image> img, float lerpTime, bool useWaitTime);
    void OpenLerp(float target);
    void CloseLerp() { _isNeedLerp = false; }
    void ResetCurLerpTime() { _curLerpTime = 0; _waitLerpTime = 0; }
    void Update();
    bool isNeedLerp() const { return _isNeedLerp; }

private:
    engine::Ref<engine::Image> _img;
    float _curLerpTime = 0;
    float _lerpTime;
    bool _isNeedLerp = false;
    float _aimFillAmount = 1;
    float _waitLerpTime = 0;
    bool _useWaitTime;
};

// Scrolls a text sideways through its mask while on; a text narrower than the mask stays at x 0.
class MaskMovingText : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> MaskRectTransform;
    bool IsOn = false;
    bool IsMovingRight = false;
    float Speed = 100;
    engine::Ref<engine::RectTransform> Rectangle;

    void SetOn() { IsOn = true; }
    void SetOff() { IsOn = false; }

protected:
    void Awake() override;
    void Update() override;
};

// Switches a rectangle between stored layouts.
class RectTransformLayoutSelector : public engine::Behaviour {
public:
    struct LayoutData {
        std::string LayoutName;
        engine::Vector2 AnchorPosition, AnchorMax, AnchorMin, OffsetMax, OffsetMin, Pivot, SizeDelta;
        LayoutData() = default;
        // Copies the rectangle's layout; an empty or blank name becomes "layout <new GUID>".
        LayoutData(const engine::RectTransform& rect, std::string name);
    };

    std::vector<LayoutData> Layouts;
    engine::Ref<engine::RectTransform> Rectangle;

    // An index past the stored layouts does nothing.
    void SetLayout(int index);
    void SetLayout(const LayoutData& layout);

protected:
    void Awake() override;
};

} // namespace game
