#pragma once
// Button, hit-area, colour and material widgets of the screen layouts: buttons that tint all
// their child graphics together, invisible polygon and rectangle hit areas, a toggle that
// switches a group of graphics, graphics that keep their colour in a material of their own, a
// vertical gradient, flashing between two colours, shader-property drivers and selectors that
// set an image's colour or sprite by index.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/SpriteGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A colour-tint button whose every graphic (itself and below, the active ones at its first
// state change) cross-fades together.
class MultiImageButton : public engine::Button {
protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::vector<engine::Ref<engine::Graphic>> m_graphics;
    bool m_collected = false;
};

// An image that draws nothing and takes hits only inside the polygon collider on its object.
class PolygonButtonImage : public engine::Image {
public:
    // Sizes the rectangle to the polygon: twice the largest absolute x and y of its points.
    void RectFitPloy();
    // Switches hit testing off on every graphic below (itself included), then restores its own.
    void CloseChildRaycastTarget();
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) const override;
    engine::Ref<engine::PolygonCollider2D> areaPolygon() const;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) const override { vh.Clear(); }

private:
    mutable engine::Ref<engine::PolygonCollider2D> m_areaPolygon;
};

// A colour-tint button that tints every graphic below it (collected anew on each state change)
// except its polygon hit areas.
class PolyImageButton : public engine::Button {
protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::vector<engine::Ref<engine::Graphic>> m_graphics;
};

// A graphic that draws nothing and never redraws, but takes hits over its rectangle.
class UIRayCast : public engine::Graphic {
public:
    void SetMaterialDirty() override {}
    void SetVerticesDirty() override {}

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) const override { vh.Clear(); }
};

// A toggle that enables the graphics under its check mark while on and disables them while off.
class MultiImageToggle : public engine::Toggle {
public:
    // The graphics under the target graphic and under the check mark, collected on first use.
    const std::vector<engine::Ref<engine::Graphic>>& OffGraphics();
    const std::vector<engine::Ref<engine::Graphic>>& OnGraphics();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::Graphic>> _offGraphics, _onGraphics;
    bool _offCollected = false, _onCollected = false;
    engine::UIEvent<bool>::Token _token = 0;
};

// A new material of the default UI shader, with that shader's defaults ("_Color" white).
std::shared_ptr<engine::Material> NewUIDefaultMaterial();

// Graphics whose colour lives in a material of their own ("_Color") once they were enabled.
template <typename TGraphic>
class OwnMaterialColorGraphic : public TGraphic {
public:
    engine::Color color() const {
        return _hadCreateMat ? this->material()->GetColor("_Color") : TGraphic::color();
    }
    void set_color(engine::Color c) override {
        if (_hadCreateMat)
            this->material()->SetColor("_Color", c);
        else
            TGraphic::set_color(c);
    }
    bool hadCreateMat() const { return _hadCreateMat; }

protected:
    void OnEnable() override {
        // The graphic's ordinary enabling runs too, so that it still draws and takes hits.
        TGraphic::OnEnable();
        if (_hadCreateMat) return;
        this->set_material(NewUIDefaultMaterial());
        _hadCreateMat = true;
    }

private:
    bool _hadCreateMat = false;
};

class UIColorImage : public OwnMaterialColorGraphic<engine::Image> {};
class UIColorText : public OwnMaterialColorGraphic<engine::Text> {};

// A vertical colour gradient over the vertices of the graphic on its object.
class Gradient : public engine::BaseMeshEffect {
public:
    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{255, 255, 255, 255};
    void ModifyMesh(engine::VertexHelper& vh) override;
};

// Swings a graphic's colour between two colours, each half-cycle lasting the flash time; the
// owner calls Update every frame.
template <typename TGraphic>
class FlashGraphic {
public:
    FlashGraphic(engine::Ref<TGraphic> graphic, engine::Color primitive, engine::Color change, float flashTime)
        : _colorPrimitive(primitive), _colorChange(change), _graphic(std::move(graphic)), _flashTime(flashTime) {}

    void OpenFlash() {
        if (_isNeedFlash) return;
        _isNeedFlash = true;
        if (_graphic) _graphic->set_color(_colorPrimitive);
        _curFlashLerpTime = 0;
    }
    void CloseFlash() {
        if (!_isNeedFlash) return;
        _isNeedFlash = false;
        if (_graphic) _graphic->set_color(_colorPrimitive);
    }
    void ChangeDirFlag() { dirFlag = -dirFlag; }
    void ResetLerpTime() { _curFlashLerpTime = 0; }
    void Update() {
        if (!_isNeedFlash || !_graphic) return;
        _curFlashLerpTime += engine::Time::deltaTime();
        float t = engine::Mathf::Clamp01(_curFlashLerpTime / _flashTime);
        engine::Color target = dirFlag == 1 ? _colorChange : _colorPrimitive;
        _graphic->set_color(engine::Color::Lerp(_graphic->color(), target, t));
        if (t >= 1) {
            _curFlashLerpTime = 0;
            ChangeDirFlag();
        }
    }
    int dirFlag = 1;
    bool isNeedFlash() const { return _isNeedFlash; }

private:
    engine::Color _colorPrimitive;
    engine::Color _colorChange;
    engine::Ref<TGraphic> _graphic;
    bool _isNeedFlash = false;
    float _flashTime;
    float _curFlashLerpTime = 0;
};

class FlashImg : public FlashGraphic<engine::Image> {
public:
    using FlashGraphic::FlashGraphic;
};
class FlashTxt : public FlashGraphic<engine::Text> {
public:
    using FlashGraphic::FlashGraphic;
};

// Writes "_ShineLocation" of the image's material whenever LocalValue changes.
class UIShineControl : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Image;
    float LocalValue = 0.5f;
    // Authoring default: the image on the same object.
    void Reset() { Image = GetComponent<engine::Image>(); }

protected:
    void Update() override;

private:
    float _lastValue = -1;
};

// Writes "_GlitchAmount" of the image's material whenever GlitchAmount changes.
class UIMaterialControl : public engine::Behaviour {
public:
    static constexpr const char* GLITCH_AMOUNT = "_GlitchAmount";
    engine::Ref<engine::Image> Image;
    float GlitchAmount = 5;
    void Reset() { Image = GetComponent<engine::Image>(); }

protected:
    void Update() override;

private:
    float _lastGlitchAmount = 0;
};

// Sets an image's colour from a list by index.
class ImageColorSelector : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Image;
    std::vector<engine::Color> Colors;
    void Reset() { Image = GetComponent<engine::Image>(); }
    // A missing image or an index outside the list throws.
    void SetColor(int index);
};

// Sets an image's sprite from its sprite group by index or by name.
class ImageSelector : public SpriteGroup {
public:
    engine::Ref<engine::Image> Image;
    void Reset() { Image = GetComponent<engine::Image>(); }

    void SetSprite(int index);
    void SetSprite(const std::string& name);
};

} // namespace game
