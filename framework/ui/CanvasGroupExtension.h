#pragma once
#include "framework/ui/Toolkit.h"

namespace game {

// Shows or hides a part of a view through its canvas group: "valid" is fully opaque and
// catching touches, "invalid" transparent and letting them through.
class CanvasGroupExtension {
public:
    static void Valid(const engine::Ref<CanvasGroup>& group) {
        group->set_alpha(1.0f);
        group->blocksRaycasts = true;
    }
    static void Invalid(const engine::Ref<CanvasGroup>& group) {
        group->set_alpha(0.0f);
        group->blocksRaycasts = false;
    }
    static void SetValid(const engine::Ref<CanvasGroup>& group, bool valid) {
        if (valid) Valid(group);
        else Invalid(group);
    }
};

} // namespace game
