/*
 * Places, scales and animates the pieces of a screen layout. The moving widgets do their work in
 * Update, stepping by the frame's delta time; for the grid and the fill image, a layout pass or
 * OpenLerp first sets the goal and resets the timer. The others act at once, writing a size, a
 * scale or a stored layout to a RectTransform when they are called.
 */
#include "framework/ui/LayoutWidgets.h"

#include "engine/core/Time.h"
#include "framework/core/TransformUtils.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace game {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// ---- LerpGridLayoutGroup ----

void LerpGridLayoutGroup::SetLayoutHorizontal() { Place(0); }
void LerpGridLayoutGroup::SetLayoutVertical() { Place(1); }

void LerpGridLayoutGroup::Record(PositionMap& map) const {
    map.clear();
    for (engine::Transform* child : transform()->children())
        map.emplace_back(Ref<engine::Transform>(child), child->position());
}

const Vector3* LerpGridLayoutGroup::Find(const PositionMap& map, const engine::Transform* t) {
    for (auto& [ref, pos] : map)
        if (ref.get() == t) return &pos;
    return nullptr;
}

void LerpGridLayoutGroup::Place(int axis) {
    // Each pass starts from where the children are now, even in the middle of a move. The base
    // class then places them, its result is recorded as the goal, and the old positions are put
    // back so that nothing jumps before Update runs.
    Record(_dicV3Old);
    if (axis == 0)
        GridLayoutGroup::SetLayoutHorizontal();
    else
        GridLayoutGroup::SetLayoutVertical();
    Record(_dicV3New);
    for (engine::Transform* child : transform()->children())
        if (const Vector3* old = Find(_dicV3Old, child)) child->set_position(*old);
    LerpTime = 0;
    _haveChangePos = true;
}

void LerpGridLayoutGroup::Update() {
    if (!_haveChangePos) return;
    LerpTime += engine::Time::deltaTime() * LERP_SPEED;
    float t = engine::Mathf::Clamp01(LerpTime);
    for (engine::Transform* child : transform()->children()) {
        const Vector3* target = Find(_dicV3New, child);
        if (!target) continue;
        Vector3 current = child->position();
        // The step starts from the current position, not the recorded old one, so the growing t
        // compounds: with t at 0.25, 0.5, 0.75 and 1, a gap of 100 shrinks to 75, 37.5, about 9.4
        // and 0.
        child->set_position(current + (*target - current) * t);
    }
    if (LerpTime >= 1) _haveChangePos = false;
}

// ---- ScaleFitParent ----

void ScaleFitParent::DoMatch() {
    switch (Match) {
    case MatchType::Height: Fit(false); return;
    case MatchType::Width: Fit(true); return;
    }
    throw std::out_of_range("Match");
}

void ScaleFitParent::Fit(bool width) {
    if (!m_Rect) m_Rect = engine::RefCast<RectTransform>(transform());
    if (!m_ParentRect) m_ParentRect = Ref<RectTransform>(m_Rect->parentRectTransform());
    if (!m_Rect || !m_ParentRect) return;
    engine::Rect parent = m_ParentRect->rect(), own = m_Rect->rect();
    float p = width ? parent.width : parent.height;
    float s = width ? own.width : own.height;
    // Flexible caps the parent size used: a parent 500 wide with a cap of 400 and an own width of
    // 1000 gives k = 0.4 instead of 0.5.
    if (Flexible) p = engine::Mathf::Clamp(p, 0.0f, FlexibleWidthOrHeight);
    float k = p / s;
    m_Rect->set_localScale({k, k, 1});
    if (!ExpandWidthOrHeight) return;
    if (width)
        m_Rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, k * parent.height);
    else
        m_Rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, parent.width / k);
}

// ---- FilledHorizontalImgBar ----

FilledHorizontalImgBar::FilledHorizontalImgBar(Ref<engine::Image> img, float width, float lockWidth)
    : _rectTransform(img ? Ref<RectTransform>(img->rectTransform()) : nullptr), _img(std::move(img)),
      _validWidth(width - lockWidth), _lockWidth(lockWidth) {}

float FilledHorizontalImgBar::FillAmount() const { return (_rectTransform->sizeDelta().x - _lockWidth) / _validWidth; }

void FilledHorizontalImgBar::SetFillAmount(float fraction) {
    fraction = engine::Mathf::Clamp01(fraction);
    Vector2 size = _rectTransform->sizeDelta();
    // The locked width remains even at a fraction of 0. With a width of 200 and 20 locked, half
    // full is 20 + 180 * 0.5 = 110, and FillAmount reads (110 - 20) / 180 = 0.5 back.
    _rectTransform->set_sizeDelta({_lockWidth + _validWidth * fraction, size.y});
}

// ---- FillAmountLerpImg ----

FillAmountLerpImg::FillAmountLerpImg(Ref<engine::Image> img, float lerpTime, bool useWaitTime)
    : _img(std::move(img)), _lerpTime(lerpTime), _useWaitTime(useWaitTime) {}

void FillAmountLerpImg::OpenLerp(float target) {
    // Callers may repeat the same target every frame without restarting the wait and the lerp. A
    // new target restarts both, from the fill shown at that moment.
    if (_isNeedLerp && _aimFillAmount == target) return;
    _isNeedLerp = true;
    _aimFillAmount = target;
    _curLerpTime = 0;
    _waitLerpTime = 0;
}

void FillAmountLerpImg::Update() {
    if (!_isNeedLerp || !_img) return;
    float dt = engine::Time::deltaTime();
    if (_useWaitTime) {
        _waitLerpTime += dt;
        if (!(_waitLerpTime > WAIT_TO_LERP_TIME)) return;
    }
    _curLerpTime += dt;
    float t = engine::Mathf::Clamp01(_curLerpTime / _lerpTime);
    float current = _img->fillAmount();
    _img->set_fillAmount(current + (_aimFillAmount - current) * t);
}

// ---- MaskMovingText ----

void MaskMovingText::Awake() {
    if (!Rectangle) Rectangle = engine::RefCast<RectTransform>(transform());
}

void MaskMovingText::Update() {
    if (!IsOn || !MaskRectTransform || !Rectangle) return;
    float m = MaskRectTransform->rect().width;
    float w = Rectangle->rect().width;
    Vector2 pos = Rectangle->anchoredPosition();
    if (w < m) {
        if (pos.x != 0) RectTransformExtension::SetAnchoredPositionX(*Rectangle, 0.0f);
        return;
    }
    float mx = MaskRectTransform->anchoredPosition().x;
    // The ends of the run: a mask 100 wide at x = 0 and a text 200 wide give -150 and 150. A step
    // past one end jumps to the other, so the text wraps round instead of turning back.
    float left = mx - m / 2 - w / 2;
    float right = mx + m / 2 + w / 2;
    float step = Speed * engine::Time::deltaTime();
    float x = pos.x;
    if (IsMovingRight)
        x = x + step <= right ? x + step : left;
    else
        x = x - step >= left ? x - step : right;
    RectTransformExtension::SetAnchoredPositionX(*Rectangle, x);
}

// ---- RectTransformLayoutSelector ----

namespace {
bool IsBlank(const std::string& s) {
    // The unsigned type keeps isspace defined for bytes above 127; an empty string counts as
    // blank.
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

// A random (version 4) GUID in its 36-character hyphenated lower-case form.
std::string NewGuid() {
    static std::mt19937_64 rng{std::random_device{}()};
    std::uint64_t hi = rng(), lo = rng();
    // Sets the version digit, the first of the third group, to 4. The next line sets the top two
    // bits of the other half to 10, so the fourth group starts with 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}
} // namespace

RectTransformLayoutSelector::LayoutData::LayoutData(const RectTransform& rect, std::string name)
    : LayoutName(IsBlank(name) ? "layout " + NewGuid() : std::move(name)), AnchorPosition(rect.anchoredPosition()),
      AnchorMax(rect.anchorMax()), AnchorMin(rect.anchorMin()), OffsetMax(rect.offsetMax()),
      OffsetMin(rect.offsetMin()), Pivot(rect.pivot()), SizeDelta(rect.sizeDelta()) {}

void RectTransformLayoutSelector::Awake() {
    if (!Rectangle) Rectangle = engine::RefCast<RectTransform>(transform());
}

void RectTransformLayoutSelector::SetLayout(int index) {
    // An index outside the list leaves the current layout untouched.
    if (index < 0 || index >= static_cast<int>(Layouts.size())) return;
    SetLayout(Layouts[static_cast<std::size_t>(index)]);
}

void RectTransformLayoutSelector::SetLayout(const LayoutData& layout) {
    if (!Rectangle) return;
    Rectangle->set_anchoredPosition(layout.AnchorPosition);
    Rectangle->set_anchorMax(layout.AnchorMax);
    Rectangle->set_anchorMin(layout.AnchorMin);
    Rectangle->set_offsetMax(layout.OffsetMax);
    Rectangle->set_offsetMin(layout.OffsetMin);
    Rectangle->set_pivot(layout.Pivot);
    Rectangle->set_sizeDelta(layout.SizeDelta);
}

} // namespace game
