/*
 * Scrolls a long list with a small set of slots. Binding a handler prepares the slots, then
 * ItemNumChanged sets the content size, returns to the start and draws the first window. From then
 * on Update watches the content's position and calls UpdateDataItem when it moves along the scroll
 * axis. The geometry comes from a UIListLayout rebuilt from the public fields at each use, but
 * Update recomputes neither the slot count nor the content size.
 */
#include "framework/ui/UIList.h"

#include "framework/core/TransformUtils.h"

namespace game {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

UIListLayout UIList::Layout() const {
    UIListLayout l;
    l.padding = Padding;
    l.CellSize = CellSize;
    l.Spacing = Spacing;
    l.StartAxis = StartAxis;
    l.horizontalSort = HorizontalSortSequence;
    l.verticalSort = VerticalSortSequence;
    // The layout divides by this count, so values below 1 become 1.
    l.ConstraintCount = ConstraintCount < 1 ? 1 : ConstraintCount;
    return l;
}

Ref<RectTransform> UIList::Rectangle() {
    if (!_rectTransform) _rectTransform = engine::RefCast<RectTransform>(transform());
    return _rectTransform;
}

Vector2 UIList::ViewPortSize() const { return ViewPort ? ViewPort->rect().size() : Vector2(0, 0); }

void UIList::set_ItemNum(std::int32_t value) {
    // An unchanged count returns here, so it neither redraws nor moves the list.
    if (value == _itemNum) return;
    _itemNum = value;
    ItemNumChanged();
}

void UIList::PrepareSlots(const std::string& typeName, std::int32_t count,
                          const std::function<Ref<UIComponent>()>& make) {
    if (typeName != _componentType) {
        for (auto& slot : _listElements) slot.Recycle();
        _listElements.clear();
    }
    _componentType = typeName;
    // Closing the kept slots sets their Index to -1, so the next refresh opens them again and runs
    // the new handler even for items already in view.
    for (auto& slot : _listElements) slot.CloseRender();
    while (static_cast<std::int32_t>(_listElements.size()) < count) {
        Ref<UIComponent> view = make();
        if (view) {
            view->transform()->SetParent(Rectangle(), true);
            if (auto rt = engine::RefCast<RectTransform>(view->transform())) {
                RectTransformExtensions::SetAnchor(*rt, AnchorPresets::TopLeft, 0, 0);
                rt->set_sizeDelta(CellSize);
            }
        }
        _listElements.emplace_back(view);
    }
}

void UIList::ItemNumChanged() {
    Ref<RectTransform> content = Rectangle();
    UIListLayout l = Layout();
    Vector2 viewport = ViewPortSize();
    // Must come before any position is computed: reversed sort orders measure cells and the reset
    // position from the content size.
    _contentSize = l.ContentSize(_itemNum, viewport);
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _contentSize.x);
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _contentSize.y);
    content->set_anchoredPosition(l.ResetPosition(content->anchoredPosition(), _contentSize, viewport));
    UpdateDataItem(CurIndex());
    _openSync = _itemNum > 0;
}

void UIList::ClearResetAll() {
    ItemRenderHandle = nullptr;
    for (auto& slot : _listElements) slot.Recycle();
    _listElements.clear();
    _openSync = false;
    _contentSize = {0, 0};
}

void UIList::JumpToIndex(std::int32_t index) {
    if (index >= _itemNum) return;
    Ref<RectTransform> content = Rectangle();
    Vector2 pos = content->anchoredPosition();
    float v = Layout().JumpPosition(index);
    if (StartAxis == UIListAxis::Vertical)
        pos.y = v;
    else
        pos.x = v;
    content->set_anchoredPosition(pos);
}

std::int32_t UIList::CurIndex() {
    return Layout().CurIndex(Rectangle()->anchoredPosition(), _contentSize, ViewPortSize());
}

Vector2 UIList::GetItemPosition(std::int32_t index) const { return Layout().GetItemPosition(index, _contentSize); }

void UIList::UpdateDataItem(std::int32_t curIndex) {
    std::int32_t constraint = Layout().ConstraintCount;
    // The window starts two lines before the first visible one. With 3 items per line, 30 slots
    // and curIndex 12, it covers 6 to 35; AssignListSlots skips indexes outside the list.
    std::int32_t min = curIndex - EXPAND_SIZE * constraint;
    std::int32_t max = min + _elementsNum - 1;
    AssignListSlots(_listElements, min, max, _itemNum, [this](UIListElement& slot) {
        if (!slot.Com) return;
        Vector2 p = GetItemPosition(slot.Index);
        slot.Com->transform()->set_localPosition({p.x, p.y, 0});
        if (ItemRenderHandle) ItemRenderHandle(slot.Index, slot.Com);
    });
    // Recorded so that Update reacts to later movement alone.
    Vector2 pos = Rectangle()->anchoredPosition();
    _lastMoveX = pos.x;
    _lastMoveY = pos.y;
}

std::vector<UIListElement*> UIList::GetRendererElements() {
    // The pointers aim into _listElements, so they dangle once binding or ClearResetAll changes
    // that vector.
    std::vector<UIListElement*> out;
    for (auto& slot : _listElements)
        if (slot.IsRenderer) out.push_back(&slot);
    return out;
}

void UIList::Update() {
    if (!_openSync) return;
    Vector2 pos = Rectangle()->anchoredPosition();
    if (MainAxis(pos) != MainAxis({_lastMoveX, _lastMoveY})) UpdateDataItem(CurIndex());
}

} // namespace game
