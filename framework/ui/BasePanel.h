#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/core/ComponentBuilder.h"
#include "framework/ui/UIObject.h"
#include "framework/ui/UITypes.h"

#include <any>

namespace game {

class UICanvas;

// The logic of a screen (a plain object, not a scene component) with a fixed hook order.
// Open and Close run their hooks only on a change of visibility; derived screens call the base
// body first in every hook they override.
class BasePanel {
public:
    BasePanel();
    virtual ~BasePanel();
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    // Raised when the interface language changes; every screen hears it from its construction
    // until Dispose. The framework launch relays the language manager's event to it.
    static engine::Event<>& LanguageChanged();

    engine::Ref<UIPanelObject> View;

    bool IsVisible() const { return isVisible_; }
    engine::Ref<engine::Transform> ViewTransform() const;
    engine::Ref<engine::GameObject> ViewGameObject() const;
    const std::any& DataOpen() const { return _dataOpen; }
    const std::any& DataClose() const { return _dataClose; }

    // The view of type TView on obj, added (and so bound) when missing; then AfterAttached.
    template <typename TView>
    void Attach(const engine::Ref<engine::GameObject>& obj) {
        View = ComponentBuilder::BuildBind<TView>(obj);
        AfterAttached();
    }

    void Open(std::any data = {});
    void Close(std::any data = {});
    void Dispose();

    virtual void AfterAttached();
    virtual void Init() {}
    virtual void LateInit() {}
    virtual void DoShowLogic();
    virtual void DoHideLogic();
    virtual void BeforeShow();
    virtual void AfterShow() {}
    virtual void BeforeHide() {}
    virtual void AfterHide() {}
    virtual void ReleaseView() = 0;
    virtual void BeforeDispose() {}
    virtual void LoadStaticTxt() {}
    virtual void OnLanguageChanged();
    virtual void OnBtnClick(const engine::Ref<Button>& button) { (void)button; }

protected:
    std::any _dataOpen;
    std::any _dataClose;
    bool _isSetStaticTxtInfo = false;

private:
    void Unsubscribe();
    bool isVisible_ = false;
    bool subscribed_ = false;
    engine::Event<>::Token languageToken_ = 0;
};

// A registered screen: created once by the UI manager and shown on its canvas layer.
class UIPanel : public BasePanel {
public:
    game::PanelType PanelType() const { return panelType_; }
    game::CanvasType CanvasType() const { return canvasType_; }
    bool NeverDestroy() const { return neverDestroy_; }

    void SetInfo(game::PanelType panelType, bool neverDestroy);
    // Takes the canvas's layer, moves the view under the canvas and resets its local pose.
    void BindToCanvas(const engine::Ref<UICanvas>& canvas);
    // Clears View and releases the view's object when it still exists.
    void ReleaseView() override;

private:
    game::PanelType panelType_ = game::PanelType::Demo;
    game::CanvasType canvasType_ = game::CanvasType::Cache;
    bool neverDestroy_ = false;
};

// A screen that lives inside another screen's view; its host drives it.
class UISubPanel : public BasePanel {
public:
    // Constructs the sub-screen, attaches its view on root (which hides it) and runs Init.
    template <typename TSub, typename TView>
    static std::unique_ptr<TSub> CreateInstance(const engine::Ref<engine::GameObject>& root) {
        auto panel = std::make_unique<TSub>();
        panel->template Attach<TView>(root);
        panel->Init();
        return panel;
    }
    // The view belongs to the host screen: nothing to release.
    void ReleaseView() override {}
};

} // namespace game
