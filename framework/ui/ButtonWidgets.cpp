/*
 * Drives the visuals and hit tests of the screen widgets. The buttons turn a selection state into
 * a colour and cross-fade a group of graphics to it, one with a group collected once, the other
 * with a group rebuilt each time. The toggle listens to its own value while enabled and switches
 * the graphics under its check mark. The gradient rewrites the mesh's vertex colours, and the
 * shader drivers compare a public value in Update and write it to the material only when it
 * differs from the last one written.
 */
#include "framework/ui/ButtonWidgets.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "framework/ui/UICanvas.h"

#include <stdexcept>

namespace game {

using engine::Color;
using engine::Graphic;
using engine::Ref;
using engine::Vector2;

namespace {

using State = engine::Selectable::SelectionState;

bool StateColor(const engine::ColorBlock& colors, State state, Color& out) {
    switch (state) {
    case State::Normal: out = colors.normalColor; return true;
    case State::Highlighted: out = colors.highlightedColor; return true;
    case State::Pressed: out = colors.pressedColor; return true;
    case State::Selected: out = colors.selectedColor; return true;
    case State::Disabled: out = colors.disabledColor; return true;
    }
    return false;
}

// The shared tail of the multi-graphic transitions: every graphic of the group cross-fades to
// the state colour, ignoring the time scale and including alpha. Returns false when nothing is
// to be tinted (inactive object, no target graphic).
bool TintPrecheck(const engine::Selectable& button) {
    if (!button.owner()->activeInHierarchy()) return false;
    if (button.transition != engine::Selectable::Transition::ColorTint)
        throw std::logic_error("Only the colour-tint transition is supported");
    return true;
}

void TintGroup(const std::vector<Ref<Graphic>>& group, Color c, float duration) {
    for (const auto& g : group)
        if (g) g->CrossFadeColor(c, duration, true, true);
}

} // namespace

std::shared_ptr<engine::Material> NewUIDefaultMaterial() {
    // The library holds the shader once the UI has started; widgets used before that find it.
    auto shader = UIShaderLibrary::UIDefaultShader();
    if (!shader) shader = engine::Shader::Find("UI/Default");
    return shader->NewMaterial();
}

// ---- MultiImageButton ----

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    Color c;
    if (!StateColor(colors(), state, c)) throw std::out_of_range("state");
    if (!TintPrecheck(*this)) return;
    c = c * colors().colorMultiplier;
    // The target graphic acts only as a switch here; the colour goes to the collected group.
    if (!targetGraphic()) return;
    // Collected once, on the first tint that gets this far, so graphics added below later stay
    // untinted.
    if (!m_collected) {
        m_graphics = GetComponentsInChildren<Graphic>();
        m_collected = true;
    }
    TintGroup(m_graphics, c, instant ? 0.0f : colors().fadeDuration);
}

// ---- PolyImageButton ----

void PolyImageButton::DoStateTransition(SelectionState state, bool instant) {
    Color c;
    StateColor(colors(), state, c);
    if (!TintPrecheck(*this)) return;
    c = c * colors().colorMultiplier;
    if (!targetGraphic()) return;
    m_graphics.clear();
    for (auto& g : GetComponentsInChildren<Graphic>())
        if (!engine::RefCast<PolygonButtonImage>(g)) m_graphics.push_back(g);
    TintGroup(m_graphics, c, instant ? 0.0f : colors().fadeDuration);
}

// ---- PolygonButtonImage ----

Ref<engine::PolygonCollider2D> PolygonButtonImage::areaPolygon() const {
    // Only a found collider is cached; while it is missing each call looks again, so one added
    // later is picked up.
    if (!m_areaPolygon) m_areaPolygon = GetComponent<engine::PolygonCollider2D>();
    return m_areaPolygon;
}

bool PolygonButtonImage::IsRaycastLocationValid(Vector2 screenPoint, engine::Camera* eventCamera) const {
    Ref<engine::PolygonCollider2D> polygon = areaPolygon();
    // No collider means no hits at all, not a fall-back to the rectangle. Without a camera the
    // screen point is used directly as the world point.
    if (!polygon) return false;
    engine::Vector3 world = eventCamera ? eventCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0})
                                        : engine::Vector3(screenPoint.x, screenPoint.y, 0);
    return polygon->OverlapPoint({world.x, world.y});
}

void PolygonButtonImage::RectFitPloy() {
    Ref<engine::PolygonCollider2D> polygon = areaPolygon();
    if (!polygon) return;
    // The rectangle is symmetric about the origin of the points: (-30, 10) and (20, -40) give
    // maxima of 30 and 40, so a size of 60 by 80.
    float mx = 0, my = 0;
    for (Vector2 p : polygon->points) {
        mx = engine::Mathf::Max(mx, engine::Mathf::Abs(p.x));
        my = engine::Mathf::Max(my, engine::Mathf::Abs(p.y));
    }
    rectTransform()->set_sizeDelta({2 * mx, 2 * my});
}

void PolygonButtonImage::CloseChildRaycastTarget() {
    // The search below also returns this graphic, so its own flag is saved here and put back after
    // the loop.
    bool own = raycastTarget();
    for (auto& g : GetComponentsInChildren<Graphic>(true)) g->set_raycastTarget(false);
    set_raycastTarget(own);
}

// ---- MultiImageToggle ----

namespace {
std::vector<Ref<Graphic>> GraphicsUnder(const Ref<Graphic>& root) {
    if (!root) return {};
    return root->GetComponentsInChildren<Graphic>(true);
}
} // namespace

const std::vector<Ref<Graphic>>& MultiImageToggle::OffGraphics() {
    if (!_offCollected) {
        _offGraphics = GraphicsUnder(targetGraphic());
        _offCollected = true;
    }
    return _offGraphics;
}

const std::vector<Ref<Graphic>>& MultiImageToggle::OnGraphics() {
    if (!_onCollected) {
        _onGraphics = GraphicsUnder(graphic);
        _onCollected = true;
    }
    return _onGraphics;
}

void MultiImageToggle::Refresh() {
    bool on = isOn();
    for (const auto& g : OnGraphics())
        if (g) g->set_enabled(on);
}

void MultiImageToggle::OnEnable() {
    Toggle::OnEnable();
    _token = onValueChanged.AddListener([this](bool) { Refresh(); });
    // Brings the graphics in line at once, since the listener only hears changes made from now on.
    Refresh();
}

void MultiImageToggle::OnDisable() {
    Toggle::OnDisable();
    // Pairs with OnEnable; without it, each enabling would add one more listener.
    onValueChanged.RemoveListener(_token);
}

// ---- Gradient ----

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.empty()) return;
    float lowest = stream[0].position.y, highest = lowest;
    for (const auto& v : stream) {
        lowest = engine::Mathf::Min(lowest, v.position.y);
        highest = engine::Mathf::Max(highest, v.position.y);
    }
    float range = highest - lowest;
    for (auto& v : stream) {
        // A flat mesh has no height to spread over: it takes the bottom colour.
        float t = range > 0 ? (v.position.y - lowest) / range : 0.0f;
        // With y running from 0 to 100, a vertex at 25 has t = 0.25 and takes a colour a quarter
        // of the way from bottom to top.
        Color c = Color::Lerp(static_cast<Color>(bottomColor), static_cast<Color>(topColor), t);
        // Multiplied with the existing vertex colour, so the graphic's own tint and alpha still
        // count.
        v.color = engine::Color32(c * static_cast<Color>(v.color));
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

// ---- shader drivers ----

void UIShineControl::Update() {
    // While Image is empty, _lastValue stays as it is, so a pending value is written once an image
    // is set.
    if (!Image || LocalValue == _lastValue) return;
    Image->material()->SetFloat("_ShineLocation", LocalValue);
    _lastValue = LocalValue;
}

void UIMaterialControl::Update() {
    if (!Image || GlitchAmount == _lastGlitchAmount) return;
    Image->material()->SetFloat(GLITCH_AMOUNT, GlitchAmount);
    _lastGlitchAmount = GlitchAmount;
}

// ---- selectors ----

void ImageColorSelector::SetColor(int index) {
    // A negative index becomes a huge unsigned one, so at() throws for it as well.
    Image->set_color(Colors.at(static_cast<std::size_t>(index)));
}

void ImageSelector::SetSprite(int index) {
    if (Image) Image->set_sprite(GetSprite(index));
}

void ImageSelector::SetSprite(const std::string& name) {
    if (Image) Image->set_sprite(GetSprite(name));
}

} // namespace game
