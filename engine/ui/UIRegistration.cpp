// The UI, camera and 2D collider components that templates and scenes may carry, with their
// authored fields. Field names are the property names of the components; enumerations are
// their numbers; a rect (uvRect, Camera rect) is [x, y, width, height]; padding is
// [left, right, top, bottom]; Dropdown options are a list of texts.
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <type_traits>

namespace engine::detail {

namespace {

// Writes one authored JSON value into a live component. Type erasure lets setters, member pointers
// and hand-written lambdas share one signature, so a field of any shape can be chained on a
// builder the same way.
template <typename T>
using FieldSetter = std::function<void(T&, const Json&, const BuildContext&)>;

// A field written through a property setter of T (or of a base of T).
template <typename T, typename C, typename V>
FieldSetter<T> Prop(void (C::*setter)(V)) {
    // C is deduced from the pointer and T is named by the caller, so
    // Prop<Button>(&Selectable::set_interactable) yields a setter for Button although the method
    // belongs to its base. decay_t strips the reference from parameters such as const
    // Ref<Graphic>&, so ReadField is asked for a plain value; that temporary lives until the
    // setter returns.
    return [setter](T& t, const Json& v, const BuildContext& ctx) { (t.*setter)(ReadField<std::decay_t<V>>(v, ctx)); };
}

// A field stored in a member of T (or of a base of T).
template <typename T, typename C, typename M>
FieldSetter<T> Member(M C::*member) {
    // Stores straight into the member, so no setter code of the component runs. It is needed for
    // inherited members: &Toggle::transition has the type of a Selectable member pointer, and T
    // has to restore the concrete component type.
    return [member](T& t, const Json& v, const BuildContext& ctx) { t.*member = ReadField<M>(v, ctx); };
}

// Reads the four numbers as a vector, then takes z as width and w as height: [0.25, 0, 0.5, 1]
// becomes x 0.25, y 0, width 0.5, height 1. They are a position and a size, not two corners.
Rect ReadRect(const Json& v, const BuildContext& ctx) {
    Vector4 r = ReadField<Vector4>(v, ctx);
    return Rect(r.x, r.y, r.z, r.w);
}

// Takes whole numbers only, in the order left, right, top, bottom; the same text serves as the
// expected format in both error reports.
RectOffset ReadPadding(const Json& v, const BuildContext&) {
    // The array shape is tested before the elements are visited, so [4, 4, 8] is reported here for
    // having three entries.
    if (!v.is_array() || v.size() != 4) FieldError("[left, right, top, bottom]", v);
    // A number written with a fraction is held as floating point, so 8.0 is reported just like
    // 8.5.
    for (auto& e : v)
        if (!e.is_number_integer()) FieldError("[left, right, top, bottom]", v);
    // The order is the authored one: [1, 2, 3, 4] passes left 1, right 2, top 3, bottom 4, with
    // both horizontal sides first.
    return {v[0].get<std::int32_t>(), v[1].get<std::int32_t>(), v[2].get<std::int32_t>(), v[3].get<std::int32_t>()};
}

// Adds the fields shared by the drawable components and hands back the same builder, so a caller
// can go on chaining its own fields. T must derive from Graphic, or the setters built by Prop and
// Member do not compile.
template <typename T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& b) {
    return b.Field("color", Prop<T>(&Graphic::set_color))
        .Field("material", Prop<T>(&Graphic::set_material))
        .Field("raycastTarget", Prop<T>(&Graphic::set_raycastTarget))
        .Field("raycastPadding", Member<T>(&Graphic::raycastPadding));
}

// Serves both Text and Label, which differ only in the fields added afterwards. T must derive from
// Text.
template <typename T>
ComponentTypeBuilder<T>& TextFields(ComponentTypeBuilder<T>& b) {
    // The graphic fields go on first and the text fields continue the chain on the builder that
    // comes back. font and verticalOverflow are written directly, while the other text fields pass
    // through setters.
    GraphicFields(b)
        .Field("text", Prop<T>(&Text::set_text))
        .Field("fontSize", Prop<T>(&Text::set_fontSize))
        .Field("font", Member<T>(&Text::font))
        .Field("alignment", Prop<T>(&Text::set_alignment))
        .Field("lineSpacing", Prop<T>(&Text::set_lineSpacing))
        .Field("supportRichText", Prop<T>(&Text::set_supportRichText))
        .Field("horizontalOverflow", Prop<T>(&Text::set_horizontalOverflow))
        .Field("verticalOverflow", Member<T>(&Text::verticalOverflow));
    return b;
}

// Adds the fields shared by the interactive controls. The colour block is flattened: a template
// writes pressedColor or fadeDuration on the control itself, not inside a nested colors object.
template <typename T>
ComponentTypeBuilder<T>& SelectableFields(ComponentTypeBuilder<T>& b) {
    // Makes the setter for one colour of the block. The member pointer m is captured by value
    // because the setter outlives this call.
    auto colour = [](Color ColorBlock::*m) {
        return FieldSetter<T>([m](T& s, const Json& v, const BuildContext& ctx) {
            // colors() gives only a const reference, so the block is copied, changed in one place
            // and written back whole. The other six entries keep what they held: a template that
            // names only pressedColor leaves normalColor at its white default. Each authored entry
            // makes its own set_colors call.
            ColorBlock c = s.colors();
            c.*m = ReadField<Color>(v, ctx);
            s.set_colors(c);
        });
    };
    // The same copy, change and write-back for the two float entries; a pointer to a float member
    // has a different type from one to a Color member, so the lambda above cannot take it.
    auto number = [](float ColorBlock::*m) {
        return FieldSetter<T>([m](T& s, const Json& v, const BuildContext& ctx) {
            ColorBlock c = s.colors();
            c.*m = ReadField<float>(v, ctx);
            s.set_colors(c);
        });
    };
    // interactable and targetGraphic are private behind setters, so they need Prop, whereas
    // transition is a public member of the base and goes through Member.
    return b.Field("interactable", Prop<T>(&Selectable::set_interactable))
        .Field("transition", Member<T>(&Selectable::transition))
        .Field("targetGraphic", Prop<T>(&Selectable::set_targetGraphic))
        .Field("normalColor", colour(&ColorBlock::normalColor))
        .Field("highlightedColor", colour(&ColorBlock::highlightedColor))
        .Field("pressedColor", colour(&ColorBlock::pressedColor))
        .Field("selectedColor", colour(&ColorBlock::selectedColor))
        .Field("disabledColor", colour(&ColorBlock::disabledColor))
        .Field("colorMultiplier", number(&ColorBlock::colorMultiplier))
        .Field("fadeDuration", number(&ColorBlock::fadeDuration));
}

// Adds the two fields that rows, columns and grids have in common. T must derive from LayoutGroup.
// Spacing is left to the callers, because rows and columns set it through a different class from
// the grid.
template <typename T>
ComponentTypeBuilder<T>& GroupFields(ComponentTypeBuilder<T>& b) {
    // padding has its own lambda so that the value goes through ReadPadding and its checks before
    // it reaches the setter.
    return b.Field("padding", FieldSetter<T>([](T& g, const Json& v, const BuildContext& ctx) { g.set_padding(ReadPadding(v, ctx)); }))
        .Field("childAlignment", Prop<T>(&LayoutGroup::set_childAlignment));
}

// Registers a row or column type under the given name. The setters all come from the common base
// HorizontalOrVerticalLayoutGroup, so a field added here appears on both types.
template <typename T>
void RowOrColumn(const char* name) {
    // The builder gets a name because GroupFields takes it by non-const lvalue reference.
    auto b = ComponentRegistry::Register<T>(name);
    GroupFields(b)
        .Field("spacing", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_spacing))
        .Field("childControlWidth", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_childControlWidth))
        .Field("childControlHeight", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_childControlHeight))
        .Field("childForceExpandWidth", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_childForceExpandWidth))
        .Field("childForceExpandHeight", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_childForceExpandHeight))
        .Field("reverseArrangement", Prop<T>(&HorizontalOrVerticalLayoutGroup::set_reverseArrangement));
}

} // namespace

// Binds each component type to its authored name and fields. A field is given as a plain member
// pointer when the class itself holds it, through Prop when a setter has to run, and as a
// hand-written FieldSetter when the JSON shape or the call needs adapting. The strings are what
// templates and scenes spell out, so changing one changes the authored format.
void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("anchorMin", Prop<RectTransform>(&RectTransform::set_anchorMin))
        .Field("anchorMax", Prop<RectTransform>(&RectTransform::set_anchorMax))
        .Field("pivot", Prop<RectTransform>(&RectTransform::set_pivot))
        .Field("sizeDelta", Prop<RectTransform>(&RectTransform::set_sizeDelta))
        .Field("anchoredPosition", Prop<RectTransform>(&RectTransform::set_anchoredPosition))
        .Field("offsetMin", Prop<RectTransform>(&RectTransform::set_offsetMin))
        .Field("offsetMax", Prop<RectTransform>(&RectTransform::set_offsetMax));

    // The camera's fields are plain members; only rect needs a lambda, because it is authored as
    // four numbers.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", FieldSetter<Camera>([](Camera& c, const Json& v, const BuildContext& ctx) { c.rect = ReadRect(v, ctx); }));

    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode", Prop<Canvas>(&Canvas::set_renderMode))
        .Field("sortingLayerName", Prop<Canvas>(&Canvas::set_sortingLayerName))
        .Field("sortingOrder", Prop<Canvas>(&Canvas::set_sortingOrder))
        .Field("worldCamera", Prop<Canvas>(&Canvas::set_worldCamera))
        .Field("planeDistance", Prop<Canvas>(&Canvas::set_planeDistance))
        .Field("overrideSorting", Prop<Canvas>(&Canvas::set_overrideSorting))
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
    // The scaler's referencePixelsPerUnit is a separate member from the one on Canvas, though both
    // are authored under the same name.
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", Prop<CanvasScaler>(&CanvasScaler::set_uiScaleMode))
        .Field("referenceResolution", Prop<CanvasScaler>(&CanvasScaler::set_referenceResolution))
        .Field("screenMatchMode", Prop<CanvasScaler>(&CanvasScaler::set_screenMatchMode))
        .Field("matchWidthOrHeight", Prop<CanvasScaler>(&CanvasScaler::set_matchWidthOrHeight))
        .Field("scaleFactor", Prop<CanvasScaler>(&CanvasScaler::set_scaleFactor))
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    // interactable here is the group's flag, separate from the one on each control;
    // Selectable::IsInteractable takes both into account.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", Prop<CanvasGroup>(&CanvasGroup::set_alpha))
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    ComponentRegistry::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);

    {
        // The braces limit b to one registration, so the following blocks can reuse the name for
        // builders of other types.
        auto b = ComponentRegistry::Register<Image>("Image");
        // fillClockwise, fillCenter and pixelsPerUnitMultiplier are stored directly, so no Image
        // setter runs when they are applied.
        GraphicFields(b)
            .Field("sprite", Prop<Image>(&Image::set_sprite))
            .Field("type", Prop<Image>(&Image::set_type))
            .Field("fillMethod", Prop<Image>(&Image::set_fillMethod))
            .Field("fillAmount", Prop<Image>(&Image::set_fillAmount))
            .Field("fillOrigin", Prop<Image>(&Image::set_fillOrigin))
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillCenter", &Image::fillCenter)
            .Field("preserveAspect", Prop<Image>(&Image::set_preserveAspect))
            .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    }
    {
        auto b = ComponentRegistry::Register<RawImage>("RawImage");
        // uvRect joins two steps that Prop cannot: ReadRect interprets the four numbers, then the
        // setter stores them.
        GraphicFields(b)
            .Field("texture", Prop<RawImage>(&RawImage::set_texture))
            .Field("uvRect", FieldSetter<RawImage>([](RawImage& r, const Json& v, const BuildContext& ctx) { r.set_uvRect(ReadRect(v, ctx)); }));
    }
    {
        auto b = ComponentRegistry::Register<Text>("Text");
        TextFields(b);
    }
    {
        auto b = ComponentRegistry::Register<Label>("Label");
        // A label also gets every text field, so its templates accept both supportRichText from
        // Text and its own richText.
        TextFields(b)
            .Field("enableWordWrapping", Prop<Label>(&Label::set_enableWordWrapping))
            .Field("richText", Prop<Label>(&Label::set_richText));
    }
    ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    // Has no authored fields; it is registered so that data can name it.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Outline>("Outline")
        .Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance)
        .Field("useGraphicAlpha", &Outline::useGraphicAlpha);

    {
        auto b = ComponentRegistry::Register<Selectable>("Selectable");
        SelectableFields(b);
    }
    {
        auto b = ComponentRegistry::Register<Button>("Button");
        // Only the shared control fields can be authored. onClick is not among them, so listeners
        // are attached from code.
        SelectableFields(b);
    }
    {
        auto b = ComponentRegistry::Register<Toggle>("Toggle");
        // isOn uses SetIsOnWithoutNotify, which passes false for sendCallback. With set_isOn,
        // building a toggle that starts on would announce its authored state to onValueChanged as
        // if a user had switched it.
        SelectableFields(b)
            .Field("isOn", FieldSetter<Toggle>([](Toggle& t, const Json& v, const BuildContext& ctx) { t.SetIsOnWithoutNotify(ReadField<bool>(v, ctx)); }))
            .Field("graphic", &Toggle::graphic)
            .Field("toggleTransition", &Toggle::toggleTransition)
            .Field("group", Prop<Toggle>(&Toggle::set_group));
    }
    // Membership is authored on the toggles, through their group field, and not as a list here.
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    {
        auto b = ComponentRegistry::Register<Slider>("Slider");
        // value is in the slider's own units: with a range of 0 to 10, a quarter of the way is
        // authored as 2.5, not 0.25. It is set without notifying, as for the toggle.
        SelectableFields(b)
            .Field("fillRect", Prop<Slider>(&Slider::set_fillRect))
            .Field("handleRect", Prop<Slider>(&Slider::set_handleRect))
            .Field("direction", Prop<Slider>(&Slider::set_direction))
            .Field("minValue", Prop<Slider>(&Slider::set_minValue))
            .Field("maxValue", Prop<Slider>(&Slider::set_maxValue))
            .Field("wholeNumbers", Prop<Slider>(&Slider::set_wholeNumbers))
            .Field("value", Prop<Slider>(&Slider::SetValueWithoutNotify));
    }
    {
        auto b = ComponentRegistry::Register<Dropdown>("Dropdown");
        SelectableFields(b)
            .Field("captionText", &Dropdown::captionText)
            .Field("captionImage", &Dropdown::captionImage)
            .Field("itemHeight", &Dropdown::itemHeight)
            .Field("options", FieldSetter<Dropdown>([](Dropdown& d, const Json& v, const BuildContext& ctx) {
                       // Clearing first makes the authored list replace the options already there
                       // instead of adding to them.
                       d.ClearOptions();
                       // The string vector selects the text overload of AddOptions, so authored
                       // options are texts only; options with images come from code through the
                       // OptionData overload.
                       d.AddOptions(ReadField<std::vector<std::string>>(v, ctx));
                   }))
            .Field("value", Prop<Dropdown>(&Dropdown::SetValueWithoutNotify));
    }
    // All of these are plain members, so applying them runs no ScrollRect code.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);

    RowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    {
        auto b = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        // The grid has its own spacing setter, unrelated to the one used for rows and columns, so
        // the field is registered again here and its JSON shape follows that setter's parameter.
        GroupFields(b)
            .Field("startCorner", Prop<GridLayoutGroup>(&GridLayoutGroup::set_startCorner))
            .Field("startAxis", Prop<GridLayoutGroup>(&GridLayoutGroup::set_startAxis))
            .Field("cellSize", Prop<GridLayoutGroup>(&GridLayoutGroup::set_cellSize))
            .Field("spacing", Prop<GridLayoutGroup>(&GridLayoutGroup::set_spacing))
            .Field("constraint", Prop<GridLayoutGroup>(&GridLayoutGroup::set_constraint))
            .Field("constraintCount", Prop<GridLayoutGroup>(&GridLayoutGroup::set_constraintCount));
    }
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", Prop<ContentSizeFitter>(&ContentSizeFitter::set_horizontalFit))
        .Field("verticalFit", Prop<ContentSizeFitter>(&ContentSizeFitter::set_verticalFit));
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", Prop<LayoutElement>(&LayoutElement::set_ignoreLayout))
        .Field("minWidth", Prop<LayoutElement>(&LayoutElement::set_minWidth))
        .Field("minHeight", Prop<LayoutElement>(&LayoutElement::set_minHeight))
        .Field("preferredWidth", Prop<LayoutElement>(&LayoutElement::set_preferredWidth))
        .Field("preferredHeight", Prop<LayoutElement>(&LayoutElement::set_preferredHeight))
        .Field("flexibleWidth", Prop<LayoutElement>(&LayoutElement::set_flexibleWidth))
        .Field("flexibleHeight", Prop<LayoutElement>(&LayoutElement::set_flexibleHeight))
        .Field("layoutPriority", Prop<LayoutElement>(&LayoutElement::set_layoutPriority));

    // The outline and its offset are written directly into the collider's members, with no setter
    // in between.
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::points)
        .Field("offset", &PolygonCollider2D::offset);
}

} // namespace engine::detail
