#pragma once
// Endless carousel list: on a scroll view's content rectangle, a fixed set of element views is
// laid out along one axis, element index e shows data item e modulo the data count in both
// directions, and after a release the strip can settle on the nearest element (fit centre),
// reporting start, near and complete events with the selected index.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITypes.h"
#include "engine/tween/Tween.h"
#include "framework/ui/PointerHandleEvent.h"
#include "framework/ui/UILoopListLayout.h"

#include <any>
#include <functional>
#include <vector>

namespace game {

// The pointer relay the list puts on its scroll view.
class UILoopListPointerListener : public PointerHandleEvent {};

// The component on each element view of a carousel.
class UILoopListElement : public engine::Behaviour {
public:
    // The element of `target`, added when there is none, standing for `component`.
    static engine::Ref<UILoopListElement> CreateInstance(const engine::Ref<engine::GameObject>& target,
                                                         engine::Ref<engine::Behaviour> component);

    std::int32_t ElementIndex = 0;
    engine::Ref<engine::Behaviour> Component;

    // True the first time after a reset, and whenever the index differs from the one shown.
    bool IsNeedUpdateElement(std::int32_t index);
    void ResetState() { _refreshed = false; }
    engine::Ref<engine::RectTransform> Rectangle();

private:
    bool _refreshed = false;
    engine::Ref<engine::RectTransform> _rectTransform;
};

using UpdateLoopElementDelegate =
    std::function<void(engine::Ref<UILoopListElement>, std::int32_t elementIndex, std::int32_t dataIndex, const std::any& item)>;

class UILoopList : public engine::UIBehaviour {
public:
    using Axis = UILoopListAxis;
    using SelectEvent = engine::Event<std::int32_t, std::int32_t>;
    using PointerEvent = engine::Event<engine::PointerEventData&>;

    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::RectTransform> ViewPort;
    engine::Vector2 Offset{0, 0};
    engine::Vector2 CellSize{100, 100};
    engine::Vector2 Spacing{0, 0};
    Axis StartAxis = Axis::Horizontal;
    bool IsReverse = false;
    bool FitCenter = false;
    float FitCenterVelocityRate = 1;
    float FitCenterTweenSpeed = 5;
    float FitCenterNearestDistance = 30;
    // (select index, data index) of a settle that started, is nearly done, is done.
    SelectEvent OnMovingFitCenterStartEvent;
    SelectEvent OnMovingFitCenterNearEvent;
    SelectEvent OnMovingFitCenterCompleteEvent;
    // Drags of the scroll view, relayed.
    PointerEvent OnDrag;
    PointerEvent OnBeginDrag;
    PointerEvent OnEndDrag;

    void BindElements(const std::vector<engine::Ref<UILoopListElement>>& elements);
    // Throws "未进行初始化 Initialize" when no elements are bound.
    void BindList(std::vector<std::any> dataList, UpdateLoopElementDelegate updateDelegate, std::int32_t indexOffset);
    // Forgets the elements, the data and the fill callback; kills the tween when set.
    void Clear();
    void ClearAllEvent();
    void JumpTo(std::int32_t elementIndex);
    void MoveToFitCenter();
    std::int32_t GetCurElementIndex();
    std::int32_t GetCurSelectElementIndex() { return GetCurElementIndex() + _indexOffset; }
    std::int32_t CalculateSelectIndexByElementIndex(std::int32_t e) const { return e + _indexOffset; }
    std::int32_t CalculateElementIndexBySelectIndex(std::int32_t s) const { return s - _indexOffset; }
    // Element index modulo the data count; -1 when there is no data.
    std::int32_t GetDataIndex(std::int32_t elementIndex) const;
    // Throws "找不到匹配元素:<index>" when no bound element shows that index.
    engine::Ref<UILoopListElement> GetElement(std::int32_t elementIndex) const;
    const std::vector<engine::Ref<UILoopListElement>>& Elements() const { return _elements; }
    float ScrollValue();

    engine::Ref<engine::RectTransform> Rectangle();
    engine::Ref<UILoopListPointerListener> pointerListener() const { return _pointerListener; }
    bool isMovingFitCenter() const { return _isMovingFitCenter; }
    bool openTriggerFitCenter() const { return _openTriggerFitCenter; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // A new content size asks for a layout rebuild.
    void OnRectTransformDimensionsChange() override;

private:
    UILoopListLayout Layout() const;
    void Fill(std::int32_t start);
    void TriggerFitCenter();
    void StepFitCenter();
    void CancelAll();
    void Subscribe();
    void Unsubscribe();
    void OnPress(engine::PointerEventData&);
    void OnRelease(engine::PointerEventData&);
    void OnBeginDragHandle(engine::PointerEventData& e);
    void OnDragHandle(engine::PointerEventData& e);
    void OnEndDragHandle(engine::PointerEventData& e);

    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<engine::Ref<UILoopListElement>> _elements;
    UpdateLoopElementDelegate _updateLoopElementDelegate;
    engine::Ref<UILoopListPointerListener> _pointerListener;
    std::vector<std::any> _dataList;
    std::int32_t _indexOffset = 0;
    // Killed when the list is cleared or destroyed; the list itself starts none.
    engine::Tween _tween;
    bool _openTriggerFitCenter = false;
    bool _isMovingFitCenter = false;
    bool _isTriggerNearFitCenter = false;
    engine::Vector2 _movingEndAnchorPos{0, 0};
    engine::Vector2 _movingStartAnchorPos{0, 0};
    float _tweenTime = 0;
    std::function<void()> _movingFitCenterCompleted;
    std::function<void()> _movingFitCenterNearHandle;
    // Relay subscriptions: press, release, begin drag, drag, end drag.
    PointerHandleEvent::Token _tokens[5] = {0, 0, 0, 0, 0};
    bool _subscribed = false;
};

} // namespace game
