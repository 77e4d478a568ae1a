#pragma once
// Virtualised grid list: on a scroll view's content rectangle, lays out any number of items in
// fixed-size cells scrolling along one axis, but keeps only enough pooled item views for the
// visible cells and a margin; views whose item leaves the window are reused for items that
// enter it, and a render callback fills each view with its item.
//
// The content rectangle is expected to have its pivot and anchors at the top-left corner of
// the viewport; item views are anchored top-left and placed by their local position.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIListLayout.h"
#include "framework/ui/UIManager.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

class UIList : public engine::Behaviour {
public:
    static constexpr std::int32_t EXPAND_SIZE = 2;
    using RenderHandle = std::function<void(std::int32_t, engine::Ref<UIComponent>)>;

    engine::Ref<engine::RectTransform> ViewPort;
    game::Padding Padding;
    engine::Vector2 CellSize{100, 100};
    engine::Vector2 Spacing{0, 0};
    UIListAxis StartAxis = UIListAxis::Horizontal;
    game::HorizontalSortSequence HorizontalSortSequence = game::HorizontalSortSequence::LeftToRight;
    game::VerticalSortSequence VerticalSortSequence = game::VerticalSortSequence::TopToBottom;
    std::int32_t ConstraintCount = 1;
    bool PreviewInEditor = true;
    RenderHandle ItemRenderHandle;

    // Binds item views of type T, taken from the UI manager's item pools.
    template <typename T>
    void BindItemsRenderHandle(std::function<void(std::int32_t, engine::Ref<T>)> handle, std::int32_t itemNum);

    std::int32_t ItemNum() const { return _itemNum; }
    void set_ItemNum(std::int32_t value);
    // Clears the handler, returns every view to its pool and turns the refresh off.
    void ClearResetAll();
    void JumpToIndex(std::int32_t index);
    void UpdateDataItem(std::int32_t curIndex);
    engine::Vector2 GetItemPosition(std::int32_t index) const;
    std::vector<UIListElement*> GetRendererElements();

    engine::Ref<engine::RectTransform> Rectangle();
    engine::Vector2 ViewPortSize() const;
    std::int32_t CurIndex();
    std::int32_t CalculateItemCountPerRow(std::int32_t num) const { return Layout().CalculateItemCountPerRow(num); }
    std::int32_t CalculateItemCountPerColumn(std::int32_t num) const { return Layout().CalculateItemCountPerColumn(num); }
    float RowTotalSpace(std::int32_t n) const { return Layout().RowTotalSpace(n); }
    float ColumnTotalSpace(std::int32_t n) const { return Layout().ColumnTotalSpace(n); }
    float GetTotalCellWidth(std::int32_t n) const { return Layout().GetTotalCellWidth(n); }
    float GetTotalCellHeight(std::int32_t n) const { return Layout().GetTotalCellHeight(n); }

    std::int32_t elementsNum() const { return _elementsNum; }
    bool openSync() const { return _openSync; }
    const std::vector<UIListElement>& listElements() const { return _listElements; }

protected:
    void Update() override;

private:
    UIListLayout Layout() const;
    void ItemNumChanged();
    void PrepareSlots(const std::string& typeName, std::int32_t count,
                      const std::function<engine::Ref<UIComponent>()>& make);
    float MainAxis(engine::Vector2 v) const { return StartAxis == UIListAxis::Vertical ? v.y : v.x; }

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _contentSize{0, 0};
    std::int32_t _elementsNum = 0;
    std::vector<UIListElement> _listElements;
    float _lastMoveX = 0, _lastMoveY = 0;
    bool _openSync = false;
    std::int32_t _itemNum = 0;
    std::string _componentType;
};

template <typename T>
void UIList::BindItemsRenderHandle(std::function<void(std::int32_t, engine::Ref<T>)> handle, std::int32_t itemNum) {
    static_assert(std::is_base_of_v<UIComponent, T>, "list items are item views");
    if (handle)
        ItemRenderHandle = [handle = std::move(handle)](std::int32_t index, engine::Ref<UIComponent> view) {
            handle(index, engine::RefCast<T>(view));
        };
    else
        ItemRenderHandle = nullptr;
    _elementsNum = Layout().SlotCount(ViewPortSize());
    PrepareSlots(ClassNames<T>::Full(), _elementsNum,
                 [] { return engine::Ref<UIComponent>(T::template CreateInstance<T>()); });
    _itemNum = itemNum;
    ItemNumChanged();
}

} // namespace game
