#pragma once
// The arithmetic of the virtualised grid list: slot count, content size, cell centres, the
// first visible index and the window of items the slots cover. Kept apart from the component so
// that it holds no scene state.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "framework/ui/UIComponent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// Inner margins of a list's content, in UI units.
struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

enum class HorizontalSortSequence : std::int32_t { LeftToRight = 0, RightToLeft = 1 };
enum class VerticalSortSequence : std::int32_t { TopToBottom = 0, BottomToTop = 1 };
// The scroll axis of a list: Vertical scrolls up and down, Horizontal sideways.
enum class UIListAxis : std::int32_t { Horizontal = 0, Vertical = 1 };

struct UIListLayout {
    Padding padding;
    engine::Vector2 CellSize{100, 100};
    engine::Vector2 Spacing{0, 0};
    UIListAxis StartAxis = UIListAxis::Horizontal;
    HorizontalSortSequence horizontalSort = HorizontalSortSequence::LeftToRight;
    VerticalSortSequence verticalSort = VerticalSortSequence::TopToBottom;
    std::int32_t ConstraintCount = 1;

    bool vertical() const { return StartAxis == UIListAxis::Vertical; }
    // Cell plus spacing on the scroll axis.
    float Pitch() const { return vertical() ? CellSize.y + Spacing.y : CellSize.x + Spacing.x; }
    // Both ceil(num / ConstraintCount).
    std::int32_t CalculateItemCountPerRow(std::int32_t num) const;
    std::int32_t CalculateItemCountPerColumn(std::int32_t num) const { return CalculateItemCountPerRow(num); }
    // Slots kept for a viewport: ConstraintCount x (rows that fit + 4).
    std::int32_t SlotCount(engine::Vector2 viewportSize) const;

    float RowTotalSpace(std::int32_t n) const;     // (n - 1) x Spacing.x, 0 below 2 or without spacing
    float ColumnTotalSpace(std::int32_t n) const;  // (n - 1) x Spacing.y
    float GetTotalCellWidth(std::int32_t n) const { return static_cast<float>(n) * CellSize.x; }
    float GetTotalCellHeight(std::int32_t n) const { return static_cast<float>(n) * CellSize.y; }
    // Content size for `items`, at least the viewport's extent on the scroll axis; (0, 0) for none.
    engine::Vector2 ContentSize(std::int32_t items, engine::Vector2 viewportSize) const;
    // Content position after a reset: the start of the list in view (the other axis from `current`).
    engine::Vector2 ResetPosition(engine::Vector2 current, engine::Vector2 contentSize, engine::Vector2 viewportSize) const;
    // Local position of the centre of item i's cell.
    engine::Vector2 GetItemPosition(std::int32_t index, engine::Vector2 contentSize) const;
    // First visible item index at a content position.
    std::int32_t CurIndex(engine::Vector2 contentPos, engine::Vector2 contentSize, engine::Vector2 viewportSize) const;
    // Content position on the scroll axis that brings item `index`'s row to the start.
    float JumpPosition(std::int32_t index) const;
};

// One reusable slot of a list: a pooled item view and the item it shows (-1 for none).
class UIListElement {
public:
    // Hides the view.
    explicit UIListElement(engine::Ref<UIComponent> com);

    engine::Ref<UIComponent> Com;
    std::int32_t Index = -1;
    bool IsRenderer = false;

    void OpenRender(std::int32_t index);
    void CloseRender();
    // Returns the view to its pool (when it still exists) and drops it.
    void Recycle();
};

// The window refresh: slots showing an item inside [min, max] keep it; the others (and those
// showing an item at or past itemCount) close and
// are reopened, in slot order, for the missing items of the window in ascending order that lie
// in 0..itemCount-1. `open` places and fills a slot that took an item.
void AssignListSlots(std::vector<UIListElement>& slots, std::int32_t min, std::int32_t max, std::int32_t itemCount,
                     const std::function<void(UIListElement&)>& open);

} // namespace game
