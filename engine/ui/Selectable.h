#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

#include <string>
#include <vector>

namespace engine {

// Tint colours per state; the target graphic cross-fades to colour x colorMultiplier over
// fadeDuration seconds of unscaled time.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return {}; }
    bool operator==(const ColorBlock&) const = default;
};

// Base of the interactive controls: interactable flag (also gated by canvas groups), a state
// from the pointer (normal, highlighted on hover, pressed, selected after a press, disabled)
// and the colour-tint transition of the target graphic (the graphic on the same object when
// none was set before Awake).
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    Transition transition = Transition::ColorTint;
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c);
    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void set_targetGraphic(const Ref<Graphic>& g);
    Ref<Image> image() const { return RefCast<Image>(targetGraphic_); }

    // Interactable and not disabled by a canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return IsActive() && isPointerDown_ && isPointerInside_; }
    bool IsHighlighted() const { return IsActive() && isPointerInside_ && !IsPressed(); }
    virtual void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state; the colour tint by default. Inactive objects show nothing.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState() { DoStateTransition(currentSelectionState(), false); }
    void StartColorTween(Color target, bool instant);

    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;

private:
    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool targetGraphicSet_ = false; // set explicitly (even to none): no default from the object
};

// A push button: onClick on a left click while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (as the pointer would).
    void Press();
};

class ToggleGroup;

// An on/off switch, optionally one of a group. The check-mark graphic fades with isOn.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };
    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    Ref<ToggleGroup> group() const { return group_; }
    void set_group(const Ref<ToggleGroup>& g) { SetToggleGroup(g, true); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(const Ref<ToggleGroup>& g, bool setMember);
    void PlayEffect(bool instant);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off; throws std::invalid_argument for a toggle not in the group.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    Ref<Toggle> GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switch-off not allowed and none on, turns the first on; with several on, keeps the first.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_; // registered (enabled) toggles in registration order
};

// A value between minValue and maxValue set by dragging along the slider (fill and handle
// follow it).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UIEvent<float> onValueChanged;

    Ref<RectTransform> fillRect() const { return fillRect_; }
    void set_fillRect(const Ref<RectTransform>& r) { fillRect_ = r; UpdateVisuals(); }
    Ref<RectTransform> handleRect() const { return handleRect_; }
    void set_handleRect(const Ref<RectTransform>& r) { handleRect_ = r; UpdateVisuals(); }
    Direction direction() const { return direction_; }
    void set_direction(Direction d) { direction_ = d; UpdateVisuals(); }
    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool v);
    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v) { set_value(Mathf::Lerp(min_, max_, v)); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool send);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e, const Camera* cam);
    bool MayDrag(const PointerEventData& e) const;
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Ref<RectTransform> fillRect_, handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vector2 offset_;
};

// A choice from a list of options. A click shows the list (one toggle per option, above
// everything, with a blocker behind it that hides it on a click elsewhere); picking an
// option sets the value and hides the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 0; // 0: the dropdown's own height
    std::vector<OptionData> options;
    UIEvent<std::int32_t> onValueChanged;

    std::int32_t value() const { return value_; }
    void set_value(std::int32_t v) { Set(v, true); }
    void SetValueWithoutNotify(std::int32_t v) { Set(v, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& items);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The shown list and its option toggles (for tests and custom skins).
    Ref<GameObject> list() const { return list_; }
    std::vector<Ref<Toggle>> items() const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Set(std::int32_t v, bool send);
    Ref<GameObject> list_, blocker_;
    std::int32_t value_ = 0;
};

} // namespace engine
