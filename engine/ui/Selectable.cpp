/*
 * Turns pointer and selection events into control state and tint, and builds button, toggle,
 * slider and dropdown behaviour on top. Handlers set a flag and have the state worked out again;
 * the flags rank in a fixed order, and the winner's colour is faded onto the target graphic.
 * Toggles and their group call each other: a toggle switched on makes the group switch the others
 * off. Slider and dropdown keep a clamped value and redraw from it. Overrides of the enable,
 * disable and pointer-down handlers also call the Selectable ones, which maintain the shared
 * flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// ---- Selectable ----

void Selectable::Awake() {
    // targetGraphicSet_ lets an explicitly assigned null stay null instead of being replaced by
    // the object's own Graphic.
    if (!targetGraphicSet_ && !targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::set_interactable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // The press is dropped and the event system's selection cleared, so a control that is switched
    // off holds on to neither.
    if (!v) {
        isPointerDown_ = false;
        if (auto es = EventSystem::current(); es && es->currentSelectedGameObject().get() == owner())
            es->SetSelectedGameObject({});
    }
    EvaluateAndTransitionToSelectionState();
}

void Selectable::set_colors(const ColorBlock& c) {
    if (c == colors_) return;
    colors_ = c;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::set_targetGraphic(const Ref<Graphic>& g) {
    targetGraphic_ = g;
    targetGraphicSet_ = true;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && owner() && CanvasGroup::AllowsInteraction(owner()->transformPtr());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a selected control under the pointer shows Selected,
    // not Highlighted, and a disabled one shows Disabled even while held.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (auto es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even for a control that isn't interactable; currentSelectionState puts Disabled first,
    // so the press doesn't show.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    auto es = EventSystem::current();
    // OnDisable cleared the flag, so it is read again from the event system. The tint is then
    // applied at once, without a fade.
    hasSelection_ = es && es->currentSelectedGameObject().get() == owner();
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    // White takes the tint off. StartColorTween is called directly because DoStateTransition
    // returns early for an object inactive in the hierarchy.
    if (transition == Transition::ColorTint) StartColorTween(Color::white(), true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!owner() || !owner()->activeInHierarchy()) return;
    if (transition != Transition::ColorTint) return;
    Color c;
    switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    StartColorTween(c * colors_.colorMultiplier, instant);
}

void Selectable::StartColorTween(Color target, bool instant) {
    if (!targetGraphic_) return;
    targetGraphic_->CrossFadeColor(target, instant ? 0.0f : colors_.fadeDuration, true, true);
}

// ---- Button ----

void Button::Press() {
    // Checked here and not in OnPointerClick, so other callers of Press meet the same conditions.
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

// ---- Toggle ----

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // OnDisable left group_ in place; false joins that group again without assigning it. A toggle
    // that is on then switches the others off.
    SetToggleGroup(group_, false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetToggleGroup(const Ref<ToggleGroup>& g, bool setMember) {
    if (group_) group_->UnregisterToggle(this);
    if (setMember) group_ = g;
    // Registration comes first, as NotifyToggleOn throws for a toggle the group doesn't hold.
    if (g && IsActive()) g->RegisterToggle(this);
    if (g && isOn_ && IsActive()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool send) {
    if (isOn_ == value) return;
    bool old = isOn_;
    // Stored before the group is asked. When the last toggle that is on gets switched off,
    // AnyTogglesOn finds none and, without allowSwitchOff, isOn_ goes back to true; it then equals
    // old, so no event is sent.
    isOn_ = value;
    if (group_ && group_->isActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that needs one stays on.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(this, send);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (send && isOn_ != old) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (!graphic) return;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* t, bool send) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end())
        throw std::invalid_argument("Toggle " + t->name() + " is not part of ToggleGroup " + name());
    // Switching a toggle off can run handlers that change toggles_, so the loop works on a copy.
    // The toggle passed in is already on, so Set lets the others go off.
    std::vector<Ref<Toggle>> others;
    for (Toggle* o : toggles_)
        if (o != t) others.emplace_back(o);
    for (auto& o : others)
        if (o) send ? o->set_isOn(false) : o->SetIsOnWithoutNotify(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.emplace_back(t);
    return out;
}

Ref<Toggle> ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? Ref<Toggle>() : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    bool old = allowSwitchOff;
    // Otherwise Set would switch the last toggle back on. The old setting returns afterwards.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> list(toggles_.begin(), toggles_.end());
    for (auto& t : list)
        if (t) send ? t->set_isOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        Ref<Toggle> first(toggles_.front());
        first->set_isOn(true);
        if (first) NotifyToggleOn(first.get());
    }
    // Read again, as the step above may have switched one on. With several on, the first
    // registered one stays and the others go off.
    auto active = ActiveToggles();
    if (active.size() > 1) {
        Ref<Toggle> keep = active.front();
        for (auto& t : active)
            if (t && t.get() != keep.get()) t->set_isOn(false);
    }
}

// ---- Slider ----

float Slider::ClampValue(float v) const {
    // The bounds are sorted, so a range with min above max, such as 10 to 0, still clamps.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float c = Mathf::Clamp(v, lo, hi);
    if (whole_) c = Mathf::Round(c);
    return c;
}

float Slider::value() const { return whole_ ? Mathf::Round(value_) : value_; }

void Slider::Set(float v, bool send) {
    float nv = ClampValue(v);
    // An unchanged value skips the redraw too, so callers that change the range redraw themselves.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (send) onValueChanged.Invoke(nv);
}

void Slider::set_minValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, false);
    UpdateVisuals();
}
void Slider::set_maxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, false);
    // Needed even when Set changes nothing: raising the maximum from 10 to 20 with minimum 0 and
    // value 5 moves the normalized value from 0.5 to 0.25. A value clamped by the new range sends
    // no event.
    UpdateVisuals();
}
void Slider::set_wholeNumbers(bool v) {
    if (v == whole_) return;
    whole_ = v;
    Set(value_, false);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value());
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

// Places fill and handle by their anchors, which are fractions of the parent. With n = 0.25 the
// fill spans 0 to 0.25, or 0.75 to 1 when reversed; the handle has both anchors at 0.25, or 0.75,
// along the axis and stretches across it.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 aMin = Vector2::zero(), aMax = Vector2::one();
        auto img = fill->owner()->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            // A filled image keeps its full span and shows the value through fillAmount.
            img->set_fillAmount(n);
        } else if (reverse()) {
            (a == 0 ? aMin.x : aMin.y) = 1 - n;
        } else {
            (a == 0 ? aMax.x : aMax.y) = n;
        }
        fill->set_anchorMin(aMin);
        fill->set_anchorMax(aMax);
    }
    if (RectTransform* h = handleRect_.get()) {
        Vector2 aMin = Vector2::zero(), aMax = Vector2::one();
        float v = reverse() ? 1 - n : n;
        (a == 0 ? aMin.x : aMin.y) = v;
        (a == 0 ? aMax.x : aMax.y) = v;
        h->set_anchorMin(aMin);
        h->set_anchorMax(aMax);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* cam) {
    RectTransform* clickRect = nullptr;
    // The handle's parent serves as the track, since the handle's anchors are fractions of it; the
    // fill's parent and the slider's own rectangle are fallbacks.
    if (handleRect_ && handleRect_->parentRectTransform()) clickRect = handleRect_->parentRectTransform();
    else if (fillRect_ && fillRect_->parentRectTransform()) clickRect = fillRect_->parentRectTransform();
    else clickRect = dynamic_cast<RectTransform*>(owner()->transformPtr());
    if (!clickRect) return;
    Rect r = clickRect->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, cam, local)) return;
    // Local points are measured from the pivot; this makes them start at the rectangle's corner.
    // On a track 200 wide with a central pivot, x = 50 becomes 150 and v is 0.75, or 0.7 with a
    // grab offset of 10.
    local -= r.position();
    float v = Mathf::Clamp01(((a == 0 ? local.x - offset_.x : local.y - offset_.y)) / size);
    set_normalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    offset_ = Vector2::zero();
    Camera* cam = e.pressEventCamera();
    Vector2 local;
    // A press on the handle leaves the value alone and stores where it was held; a press elsewhere
    // jumps to the pointer. OnDrag goes on using offset_.
    if (handleRect_ && RectTransformUtility::RectangleContainsScreenPoint(handleRect_.get(), e.position, cam) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect_.get(), e.position, cam, local)) {
        offset_ = local; // grabbing the handle keeps it where it was grabbed
    } else {
        UpdateDrag(e, cam);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e, e.pressEventCamera());
}

// ---- Dropdown ----

void Dropdown::Set(std::int32_t v, bool send) {
    // Handled first, because std::clamp needs an upper bound not below the lower one, and with no
    // options it would be -1. No event is sent.
    if (options.empty()) {
        value_ = 0;
        RefreshShownValue();
        return;
    }
    std::int32_t nv = std::clamp(v, 0, static_cast<std::int32_t>(options.size()) - 1);
    if (nv == value_) return;
    value_ = nv;
    RefreshShownValue();
    if (send) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& items) {
    options.insert(options.end(), items.begin(), items.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options may have shrunk: value 4 with three left becomes 2, without an event. The index
    // below relies on this.
    if (value_ >= static_cast<std::int32_t>(options.size())) value_ = options.empty() ? 0 : static_cast<std::int32_t>(options.size()) - 1;
    const OptionData* shown = options.empty() ? nullptr : &options[static_cast<std::size_t>(value_)];
    if (captionText) captionText->set_text(shown ? shown->text : "");
    if (captionImage) {
        captionImage->set_sprite(shown ? shown->image : nullptr);
        captionImage->set_enabled(captionImage->sprite() != nullptr);
    }
}

std::vector<Ref<Toggle>> Dropdown::items() const {
    std::vector<Ref<Toggle>> out;
    if (!list_) return out;
    // The list's direct children are its items; without an open list the result is empty.
    for (Transform* t : list_->transformPtr()->children())
        if (auto tg = t->owner()->GetComponent<Toggle>()) out.push_back(tg);
    return out;
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    auto* self = dynamic_cast<RectTransform*>(owner()->transformPtr());
    Canvas* root = Canvas::CanvasOf(self);
    if (!self || !root) return;
    root = root->rootCanvas();
    Ref<Dropdown> me(this);

    // A full-screen blocker under the list: a click elsewhere hides the list.
    blocker_ = GameObject::Create<RectTransform>("Blocker");
    auto* brt = static_cast<RectTransform*>(blocker_->transformPtr());
    brt->SetParent(Ref<Transform>(root->owner()->transformPtr()), false);
    brt->SetLayout(Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero());
    auto bc = blocker_->AddComponent<Canvas>();
    bc->set_overrideSorting(true);
    // The blocker and the list share the root's sorting layer, so the order numbers decide: 29999
    // puts the blocker just under the list at 30000.
    bc->set_sortingLayerName(root->sortingLayerName());
    bc->set_sortingOrder(29999);
    blocker_->AddComponent<Image>()->set_color(Color::clear());
    blocker_->AddComponent<Button>()->onClick.AddListener([me] {
        if (me) me->Hide();
    });

    float h = itemHeight > 0 ? itemHeight : self->rect().height;
    list_ = GameObject::Create<RectTransform>("Dropdown List");
    auto* lrt = static_cast<RectTransform*>(list_->transformPtr());
    lrt->SetParent(Ref<Transform>(self), false);
    // A top pivot on the dropdown's bottom edge hangs the list below it at full width. Three
    // options with h = 30 make it 90 high.
    lrt->set_pivot({0.5f, 1.0f});
    lrt->SetLayout({0, 0}, {1, 0}, {0, h * static_cast<float>(options.size())}, Vector2::zero());
    auto lc = list_->AddComponent<Canvas>();
    lc->set_overrideSorting(true);
    lc->set_sortingLayerName(root->sortingLayerName());
    lc->set_sortingOrder(30000);
    list_->AddComponent<Image>();
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto item = GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + options[i].text);
        auto* irt = static_cast<RectTransform*>(item->transformPtr());
        irt->SetParent(Ref<Transform>(lrt), false);
        irt->set_pivot({0.5f, 1.0f});
        // Items hang from the top of the list, one height apart: with h = 30, item 2 sits at -60.
        irt->SetLayout({0, 1}, {1, 1}, {0, h}, {0, -h * static_cast<float>(i)});
        item->AddComponent<Image>();
        auto label = GameObject::Create<RectTransform>("Item Label");
        auto* labelRt = static_cast<RectTransform*>(label->transformPtr());
        labelRt->SetParent(Ref<Transform>(irt), false);
        labelRt->SetLayout(Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero());
        auto text = label->AddComponent<Text>();
        text->set_text(options[i].text);
        // Lets the pointer reach the item's toggle behind the label.
        text->set_raycastTarget(false);
        auto toggle = item->AddComponent<Toggle>();
        // Set before the listener is added and without an event, so building the list can't pick
        // an option or close it.
        toggle->SetIsOnWithoutNotify(static_cast<std::int32_t>(i) == value_);
        auto index = static_cast<std::int32_t>(i);
        // The bool is ignored: clicking the current option switches its toggle off, and the list
        // must close then as well.
        toggle->onValueChanged.AddListener([me, index](bool) {
            if (!me) return;
            me->set_value(index);
            me->Hide();
        });
    }
}

void Dropdown::Hide() {
    // Hidden at once, destroyed at the end of the frame (a handler of the list may be running).
    for (auto* go : {list_.get(), blocker_.get()})
        if (go) {
            go->SetActive(false);
            Object::Destroy(Ref<Object>(go));
        }
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnDisable() {
    // The blocker is a child of the root canvas, not of the dropdown, so it wouldn't disappear
    // along with the dropdown.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Show();
}

} // namespace engine
