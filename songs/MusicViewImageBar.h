#pragma once
// The bar display with UI images as bars: each bar is an image like the template's, tinted with
// its colour from the gradient.
#include "engine/ui/Graphic.h"
#include "songs/MusicView.h"

namespace game {

class MusicViewImageBar : public MusicView<engine::Image> {
protected:
    void OnInitBarColor(engine::Color color, const engine::Ref<engine::Image>& bar) override { bar->set_color(color); }

    void CopyBar(const engine::Ref<engine::Image>& model, const engine::Ref<engine::Image>& bar) override {
        if (!model) return;
        bar->set_sprite(model->sprite());
        bar->set_type(model->type());
        bar->set_fillMethod(model->fillMethod());
        bar->set_fillOrigin(model->fillOrigin());
        bar->set_fillAmount(model->fillAmount());
        bar->set_preserveAspect(model->preserveAspect());
        bar->set_material(model->assignedMaterial());
        bar->set_raycastTarget(model->raycastTarget());
    }
};

} // namespace game
