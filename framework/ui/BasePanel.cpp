/*
 * Runs a screen's life cycle: construction subscribes to the language event, attaching hides the
 * new view, Open and Close run their hooks around a visibility flag, and Dispose unsubscribes
 * before it releases the view. Static text is loaded lazily by BeforeShow; by default a language
 * change only marks it stale, so the next Open reloads it.
 */
#include "framework/ui/BasePanel.h"

#include "framework/core/TransformUtils.h"
#include "framework/ui/UIAssets.h"
#include "framework/ui/UICanvas.h"

namespace game {

engine::Event<>& BasePanel::LanguageChanged() {
    static auto* event = new engine::Event<>(); // outlives every screen
    return *event;
}

BasePanel::BasePanel() {
    languageToken_ = LanguageChanged().Add([this] { OnLanguageChanged(); });
    subscribed_ = true;
}

BasePanel::~BasePanel() { Unsubscribe(); }

void BasePanel::Unsubscribe() {
    if (!subscribed_) return;
    LanguageChanged().Remove(languageToken_);
    subscribed_ = false;
}

engine::Ref<engine::Transform> BasePanel::ViewTransform() const {
    return View ? View->transform() : engine::Ref<engine::Transform>();
}

engine::Ref<engine::GameObject> BasePanel::ViewGameObject() const {
    return View ? View->gameObject() : engine::Ref<engine::GameObject>();
}

void BasePanel::Open(std::any data) {
    if (isVisible_) return;
    // Flag and data are set before the hooks, so a hook can read DataOpen and a nested Open
    // returns at once.
    isVisible_ = true;
    _dataOpen = std::move(data);
    BeforeShow();
    DoShowLogic();
    AfterShow();
}

void BasePanel::Close(std::any data) {
    if (!isVisible_) return;
    isVisible_ = false;
    _dataClose = std::move(data);
    BeforeHide();
    DoHideLogic();
    AfterHide();
}

void BasePanel::Dispose() {
    Unsubscribe();
    BeforeDispose();
    ReleaseView();
}

void BasePanel::AfterAttached() { View->Alpha0DisableTouchable(); }
void BasePanel::DoShowLogic() { View->Alpha1EnableTouchable(); }
void BasePanel::DoHideLogic() { View->Alpha0DisableTouchable(); }

void BasePanel::BeforeShow() {
    if (_isSetStaticTxtInfo) return;
    LoadStaticTxt();
    // Set after the load, so a LoadStaticTxt that throws is tried again by the next BeforeShow.
    _isSetStaticTxtInfo = true;
}

void BasePanel::OnLanguageChanged() { _isSetStaticTxtInfo = false; }

void UIPanel::SetInfo(game::PanelType panelType, bool neverDestroy) {
    panelType_ = panelType;
    neverDestroy_ = neverDestroy;
}

void UIPanel::BindToCanvas(const engine::Ref<UICanvas>& canvas) {
    canvasType_ = canvas->CanvasType;
    engine::Ref<engine::Transform> view = ViewTransform();
    view->SetParent(canvas->transform());
    BrumelUtlis::ResetTransform(view);
}

void UIPanel::ReleaseView() {
    // Fetched before View is cleared, since ViewGameObject reads through View; a second call finds
    // nothing to release.
    engine::Ref<engine::GameObject> obj = ViewGameObject();
    View = nullptr;
    if (obj) UIAssets::Current().Release(obj);
}

} // namespace game
