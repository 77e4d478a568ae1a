/*
 * Shows a data list through a fixed set of elements that follow the scroll position, and can
 * settle the content on a cell after the user lets go. BindElements must come before BindList,
 * since it clears the data and BindList throws without elements. Update may start a settle,
 * advances a running one, then refills the elements from the resulting position. Pointer handlers
 * steer this through flags: a press or drag cancels, a release arms the trigger, and
 * TriggerFitCenter waits for the scroll to slow before MoveToFitCenter starts.
 */
#include "framework/ui/UILoopList.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Layout.h"

#include <stdexcept>
#include <string>

namespace game {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

Ref<UILoopListElement> UILoopListElement::CreateInstance(const Ref<engine::GameObject>& target,
                                                         Ref<engine::Behaviour> component) {
    Ref<UILoopListElement> e = target->GetComponent<UILoopListElement>();
    if (!e) e = target->AddComponent<UILoopListElement>();
    e->Component = std::move(component);
    return e;
}

bool UILoopListElement::IsNeedUpdateElement(std::int32_t index) {
    // The flag forces the first update even when index equals the stored ElementIndex. The call
    // also stores the index, so repeating it returns false: ask once per placement.
    if (!_refreshed) {
        _refreshed = true;
        ElementIndex = index;
        return true;
    }
    if (index == ElementIndex) return false;
    ElementIndex = index;
    return true;
}

Ref<RectTransform> UILoopListElement::Rectangle() {
    if (!_rectTransform) _rectTransform = engine::RefCast<RectTransform>(transform());
    return _rectTransform;
}

UILoopListLayout UILoopList::Layout() const {
    UILoopListLayout l;
    l.Offset = Offset;
    l.CellSize = CellSize;
    l.Spacing = Spacing;
    l.StartAxis = StartAxis;
    l.IsReverse = IsReverse;
    return l;
}

Ref<RectTransform> UILoopList::Rectangle() {
    if (!_rectTransform) _rectTransform = engine::RefCast<RectTransform>(transform());
    return _rectTransform;
}

void UILoopList::Awake() {
    if (!ScrollView) return;
    Ref<engine::GameObject> host = ScrollView->gameObject();
    // A relay already there belongs to someone else: the list then hears no pointer events.
    if (!host->GetComponent<UILoopListPointerListener>())
        _pointerListener = host->AddComponent<UILoopListPointerListener>();
}

void UILoopList::OnEnable() {
    engine::LayoutRebuilder::MarkLayoutForRebuild(Rectangle());
    // Removing first keeps a single set of handlers if enabling happens twice; a second set would
    // raise drag events twice.
    Unsubscribe();
    Subscribe();
}

void UILoopList::OnDisable() {
    engine::LayoutRebuilder::MarkLayoutForRebuild(Rectangle());
    Unsubscribe();
}

void UILoopList::OnDestroy() {
    // The handlers capture this, so they must leave the listener before the list is destroyed.
    Unsubscribe();
    Clear();
    ClearAllEvent();
    _tween.Kill();
    _tween = engine::Tween();
}

void UILoopList::OnRectTransformDimensionsChange() { engine::LayoutRebuilder::MarkLayoutForRebuild(Rectangle()); }

void UILoopList::Subscribe() {
    if (!_pointerListener) return;
    _tokens[0] = _pointerListener->AddOnDown([this](engine::PointerEventData& e) { OnPress(e); });
    _tokens[1] = _pointerListener->AddOnUp([this](engine::PointerEventData& e) { OnRelease(e); });
    _tokens[2] = _pointerListener->AddOnBeginDrag([this](engine::PointerEventData& e) { OnBeginDragHandle(e); });
    _tokens[3] = _pointerListener->AddOnDrag([this](engine::PointerEventData& e) { OnDragHandle(e); });
    _tokens[4] = _pointerListener->AddOnEndDrag([this](engine::PointerEventData& e) { OnEndDragHandle(e); });
    _subscribed = true;
}

void UILoopList::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared before the listener test, so a list whose listener is gone also counts as
    // unsubscribed.
    _subscribed = false;
    if (!_pointerListener) return;
    _pointerListener->RemoveOnDown(_tokens[0]);
    _pointerListener->RemoveOnUp(_tokens[1]);
    _pointerListener->RemoveOnBeginDrag(_tokens[2]);
    _pointerListener->RemoveOnDrag(_tokens[3]);
    _pointerListener->RemoveOnEndDrag(_tokens[4]);
}

void UILoopList::BindElements(const std::vector<Ref<UILoopListElement>>& elements) {
    Clear();
    for (const auto& e : elements) {
        e->ResetState();
        _elements.push_back(e);
        e->transform()->SetParent(Rectangle(), true);
        if (Ref<RectTransform> rt = e->Rectangle()) {
            rt->set_anchorMin({0, 1});
            rt->set_anchorMax({0, 1});
        }
    }
}

void UILoopList::BindList(std::vector<std::any> dataList, UpdateLoopElementDelegate updateDelegate,
                          std::int32_t indexOffset) {
    if (_elements.empty()) throw std::runtime_error("未进行初始化 Initialize");
    _dataList = std::move(dataList);
    _updateLoopElementDelegate = std::move(updateDelegate);
    // Added to the index that settle events report; Fill ignores it. With an offset of 1, settling
    // on cell 4 reports 5.
    _indexOffset = indexOffset;
    // Starts at index 0 whatever the scroll position; Update then refills from the actual one.
    Fill(0);
}

void UILoopList::Clear() {
    _indexOffset = 0;
    _elements.clear();
    _dataList.clear();
    _updateLoopElementDelegate = nullptr;
    if (_tween) _tween.Kill();
}

void UILoopList::ClearAllEvent() {
    OnMovingFitCenterStartEvent.Clear();
    OnMovingFitCenterNearEvent.Clear();
    OnMovingFitCenterCompleteEvent.Clear();
    OnDrag.Clear();
    OnBeginDrag.Clear();
    OnEndDrag.Clear();
}

float UILoopList::ScrollValue() { return Layout().ScrollValueOf(Rectangle()->anchoredPosition()); }

std::int32_t UILoopList::GetCurElementIndex() { return Layout().ElementIndexAt(ScrollValue()); }

std::int32_t UILoopList::GetDataIndex(std::int32_t elementIndex) const {
    return UILoopListLayout::DataIndex(elementIndex, static_cast<std::int32_t>(_dataList.size()));
}

Ref<UILoopListElement> UILoopList::GetElement(std::int32_t elementIndex) const {
    // Matches the running cell index, not the data index, so a cell that no element holds at the
    // moment ends in the throw below.
    for (const auto& e : _elements)
        if (e && e->ElementIndex == elementIndex) return e;
    throw std::runtime_error("找不到匹配元素:" + std::to_string(elementIndex));
}

void UILoopList::JumpTo(std::int32_t elementIndex) {
    UILoopListLayout l = Layout();
    Rectangle()->set_anchoredPosition(l.WithScrollValue(Rectangle()->anchoredPosition(), l.ContentPosition(elementIndex)));
    // Refills at once, so GetElement can find the new cells without waiting for Update.
    Fill(GetCurElementIndex());
}

void UILoopList::Fill(std::int32_t start) {
    // With no data there is nothing to show (and no item count to wrap by).
    if (_dataList.empty()) return;
    UILoopListLayout l = Layout();
    // Element i takes index start + i. When start goes from 4 to 5 with 6 elements, they go from
    // 4..9 to 5..10, so all are moved and given data again; while start stays the same, an element
    // that is up to date costs one comparison.
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const Ref<UILoopListElement>& element = _elements[i];
        if (!element) continue;
        std::int32_t index = start + static_cast<std::int32_t>(i);
        if (!element->IsNeedUpdateElement(index)) continue;
        if (Ref<RectTransform> rt = element->Rectangle()) rt->set_anchoredPosition(l.CellPosition(index));
        std::int32_t dataIndex = GetDataIndex(index);
        if (_updateLoopElementDelegate)
            _updateLoopElementDelegate(element, index, dataIndex, _dataList[static_cast<std::size_t>(dataIndex)]);
    }
}

void UILoopList::Update() {
    // The order matters: a settle started here takes its first step in this frame, and Fill below
    // reads the position that step wrote.
    if (FitCenter) TriggerFitCenter();
    if (_isMovingFitCenter) StepFitCenter();
    if (!_elements.empty() && !_dataList.empty()) Fill(GetCurElementIndex());
}

void UILoopList::TriggerFitCenter() {
    if (!_openTriggerFitCenter) return;
    bool horizontal = StartAxis == Axis::Horizontal;
    float speed = 0;
    if (ScrollView) speed = Layout().ScrollValueOf(ScrollView->velocity());
    float size = ViewPort ? (horizontal ? ViewPort->rect().width : ViewPort->rect().height)
                          : static_cast<float>(horizontal ? engine::Screen::width() : engine::Screen::height());
    // The limit grows with the viewport: a rate of 0.1 on 800 units lets the settle start below a
    // speed of 80, in either direction. Without a ScrollView the speed counts as 0.
    if (engine::Mathf::Abs(speed) < FitCenterVelocityRate * size) {
        // Stops leftover scrolling, which would go on moving the content against the settle.
        if (ScrollView) ScrollView->set_velocity(Vector2::zero());
        MoveToFitCenter();
        _openTriggerFitCenter = false;
    }
}

void UILoopList::MoveToFitCenter() {
    if (!FitCenter || _elements.empty()) return;
    UILoopListLayout l = Layout();
    Vector2 anchored = Rectangle()->anchoredPosition();
    _movingEndAnchorPos = l.WithScrollValue(anchored, l.ContentPosition(l.ElementIndexAt(l.ScrollValueOf(anchored))));
    std::int32_t e = l.ElementIndexAt(l.ScrollValueOf(_movingEndAnchorPos));
    std::int32_t selectIndex = e + _indexOffset;
    std::int32_t dataIndex = GetDataIndex(selectIndex);
    _movingStartAnchorPos = anchored;
    _tweenTime = 0;
    _isMovingFitCenter = true;
    _isTriggerNearFitCenter = true;
    OnMovingFitCenterStartEvent.Invoke(selectIndex, dataIndex);
    // The indexes are captured by value, so the near and complete events report the same cell as
    // the start event, wherever the content is by then.
    _movingFitCenterNearHandle = [this, selectIndex, dataIndex] { OnMovingFitCenterNearEvent.Invoke(selectIndex, dataIndex); };
    _movingFitCenterCompleted = [this, selectIndex, dataIndex] {
        OnMovingFitCenterCompleteEvent.Invoke(selectIndex, dataIndex);
    };
}

void UILoopList::StepFitCenter() {
    _tweenTime = UILoopListLayout::SettleStep(_tweenTime, engine::Time::deltaTime(), FitCenterTweenSpeed);
    float t = engine::Mathf::Clamp01(_tweenTime);
    // Interpolates from the stored start, not from the last frame, so errors do not add up: from y
    // = 0 to 100, t = 0.25 gives 25.
    Vector2 pos = _movingStartAnchorPos + (_movingEndAnchorPos - _movingStartAnchorPos) * t;
    Rectangle()->set_anchoredPosition(pos);
    // The flag lets the near event fire once per settle. If a single step jumps straight to the
    // end, the distance is 0, so with a positive FitCenterNearestDistance near still comes before
    // complete.
    if (_isTriggerNearFitCenter && Vector2::Distance(pos, _movingEndAnchorPos) < FitCenterNearestDistance) {
        _isTriggerNearFitCenter = false;
        // Calls a copy, because a handler that starts another settle assigns the member while the
        // function runs.
        if (auto near = _movingFitCenterNearHandle) near();
    }
    if (t >= 1) {
        // The flag is cleared and the callback moved out before the call, so a handler may start a
        // new settle without its state being overwritten here.
        _isMovingFitCenter = false;
        auto completed = std::move(_movingFitCenterCompleted);
        _movingFitCenterCompleted = nullptr;
        if (completed) completed();
    }
}

void UILoopList::CancelAll() {
    // A cancelled settle leaves the content where it is and raises no complete event.
    _openTriggerFitCenter = false;
    _isMovingFitCenter = false;
    _isTriggerNearFitCenter = false;
}

void UILoopList::OnPress(engine::PointerEventData&) { CancelAll(); }

void UILoopList::OnRelease(engine::PointerEventData&) {
    // Arms the trigger and leaves the start to Update, since the content may still be scrolling.
    // The end of a drag does the same, so either may arrive first.
    _openTriggerFitCenter = true;
    _isMovingFitCenter = false;
}

void UILoopList::OnBeginDragHandle(engine::PointerEventData& e) {
    CancelAll();
    OnBeginDrag.Invoke(e);
}

void UILoopList::OnDragHandle(engine::PointerEventData& e) {
    CancelAll();
    OnDrag.Invoke(e);
}

void UILoopList::OnEndDragHandle(engine::PointerEventData& e) {
    _openTriggerFitCenter = true;
    // State changes before the event goes out, so a settle that a listener starts is not cancelled
    // here.
    _isMovingFitCenter = false;
    OnEndDrag.Invoke(e);
}

} // namespace game
