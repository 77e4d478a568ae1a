#pragma once
// The arithmetic of the endless carousel list: where element e sits, which scroll value brings
// it to the start, which element is nearest a scroll value, which data item it shows and the
// settle easing. Kept apart from the component so that it holds no scene state.
#include "engine/math/Vector.h"

#include <cstdint>

namespace game {

enum class UILoopListAxis : std::int32_t { Horizontal = 0, Vertical = 1 };

struct UILoopListLayout {
    engine::Vector2 Offset{0, 0};
    engine::Vector2 CellSize{100, 100};
    engine::Vector2 Spacing{0, 0};
    UILoopListAxis StartAxis = UILoopListAxis::Horizontal;
    bool IsReverse = false;

    // Cell plus spacing on the scroll axis; an axis other than the two throws std::out_of_range.
    float Pitch() const;
    // Anchored position of element e's view.
    engine::Vector2 CellPosition(std::int32_t e) const;
    // Scroll value (anchored x or y of the content) that brings element e to Offset.
    float ContentPosition(std::int32_t e) const;
    // The element nearest a scroll value; halves go to the even index.
    std::int32_t ElementIndexAt(float scrollValue) const;
    // The scroll axis component of an anchored position, and the position with it replaced.
    float ScrollValueOf(engine::Vector2 anchored) const;
    engine::Vector2 WithScrollValue(engine::Vector2 anchored, float value) const;

    // Element index modulo the data count, in 0..count-1; -1 when there is no data.
    static std::int32_t DataIndex(std::int32_t elementIndex, std::int32_t count);
    // One settle step of the progress value for a frame of `dt` scaled seconds.
    static float SettleStep(float tweenTime, float dt, float tweenSpeed);
};

} // namespace game
