#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/Pool.h"
#include "framework/ui/BasePanel.h"
#include "framework/ui/PanelInfo.h"
#include "framework/ui/UIAssets.h"
#include "framework/ui/UIBinder.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIConfig.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The owner of everything on screen outside the 3D scene: the UI camera, the event system, the
// loading spinner, six canvas layers, a pool per registered item view and every registered
// screen. Screens are created hidden at start-up and opened and closed by their PanelType;
// opening a screen on a show-only-one canvas first closes the other screens on that canvas.
class UIManager : public MonoSingleton<UIManager> {
public:
    static constexpr const char* ClassName = "UIManager";

    engine::Ref<game::UICamera> UICamera;
    engine::Ref<game::EventSystem> EventSystem;
    engine::Ref<UILoadingTips> LoadingTips;
    std::map<game::CanvasType, engine::Ref<UICanvas>> Canvases;
    // The created screens in the order they were added.
    std::vector<std::pair<game::PanelType, std::shared_ptr<UIPanel>>> Panels;
    // The item pools keyed by item class full name; their objects live under the manager.
    PoolGroup<std::string> ComponentPools;

    bool IsInitialize() const { return isInitialize; }

    // Builds the UI; onComplete (may be empty) runs once everything is built.
    engine::Task<> Initialize(std::function<void()> onComplete);

    engine::Ref<UICanvas> CreateCanvas(CanvasInfo info, const UIAssets::Template& source);
    // Throws "找不到画布{0}" for a canvas type not created.
    engine::Ref<UICanvas> GetCanvas(game::CanvasType canvasType) const;

    // Creates screen TPanel with view TView from the template at address; does not add it to
    // Panels (its callers do).
    template <typename TPanel, typename TView>
    engine::Task<std::shared_ptr<UIPanel>> CreatePanel(game::PanelType panelType, std::string address,
                                                       game::CanvasType canvasType, bool neverDestroy);

    // The created screen of that type, or null.
    std::shared_ptr<UIPanel> GetPanel(game::PanelType panelType) const;

    void OpenPanel(game::PanelType panelType, std::any data = {});
    engine::Task<> OpenPanelAsync(game::PanelType panelType, std::any data = {});
    void ClosePanel(game::PanelType panelType, std::any data = {});
    void ClosePanel(game::CanvasType canvasType, const std::vector<game::PanelType>& leaveOpen);
    void CloseAll();
    void CloseAllExceptNotice();
    void CloseAllPanelExceptPanel(const std::vector<game::PanelType>& panelTypes);
    void CloseAllPanelExceptCanvas(const std::vector<game::CanvasType>& canvasTypes);
    void CloseAllPanelExcept(const std::optional<std::vector<game::CanvasType>>& canvasTypes,
                             const std::optional<std::vector<game::PanelType>>& panelTypes);

    void Dispose(const std::shared_ptr<UIPanel>& panel);
    void Dispose(game::PanelType panelType);
    void DisposeAllPanel();
    engine::Task<> PreLoadPanel(game::PanelType panelType);
    void PreLoadComponent(const std::string& componentType, std::int32_t count);

    template <typename T> engine::Ref<T> CreateInstance();
    template <typename T> std::vector<engine::Ref<T>> CreateInstances(int count);
    template <typename T> void ReleaseComponentPoolFreeObject();
    void ReleaseAllComponentPoolFreeObject();

    static void SetGray(const engine::Ref<Button>& button, bool gray);
    static void SetGray(const engine::Ref<Image>& image, bool gray);

    // Forgets the created UI and the registration tables, destroying nothing (tests only).
    static void ResetForTests();

private:
    engine::Task<> CreateComponentPools(engine::Ref<UIManager> self);
    engine::Task<> CreatePanels(engine::Ref<UIManager> self);
    void AddPanel(game::PanelType panelType, std::shared_ptr<UIPanel> panel);
    void CheckInitialized() const;
    template <typename T> IPool& PoolOf();
    // Drops from ComponentPools every pool whose object was destroyed, so none is reached.
    void PruneDestroyedPools();
    std::map<std::string, engine::Ref<MonoPool>> poolComponents;

    std::function<void()> initCompleteHandle;
    bool isInitialize = false;
    std::vector<std::function<void()>> lateInitEvent;
};

// ---- templates ----

template <typename TPanel, typename TView>
engine::Task<std::shared_ptr<UIPanel>> UIManager::CreatePanel(game::PanelType panelType, std::string address,
                                                              game::CanvasType canvasType, bool neverDestroy) {
    engine::Ref<UIManager> self(this);
    std::shared_ptr<UIPanel> panel = std::make_shared<TPanel>();
    panel->SetInfo(panelType, neverDestroy);
    engine::Ref<UICanvas> canvas = GetCanvas(canvasType);
    engine::Ref<UICanvas> cache = GetCanvas(game::CanvasType::Cache);
    engine::Ref<engine::GameObject> obj = co_await UIAssets::Current().InstantiateAsync(address, cache->transform());
    if (!obj) throw std::runtime_error("加载失败" + address);
    if (!self) throw std::runtime_error("UIManager was destroyed while creating " + ToString(panelType));
    panel->template Attach<TView>(obj);
    panel->BindToCanvas(canvas);
    panel->Init();
    if (self->isInitialize) panel->LateInit();
    else self->lateInitEvent.push_back([panel] { panel->LateInit(); });
    co_return panel;
}

template <typename T>
IPool& UIManager::PoolOf() {
    CheckInitialized();
    PruneDestroyedPools();
    const std::string key = ClassNames<T>::Full();
    if (!ComponentPools.HasPool(key)) throw std::runtime_error("未绑定" + ClassNames<T>::Short() + "组件");
    return *ComponentPools.GetPool(key);
}

// An item of another class than the pool's comes back empty.
template <typename T>
engine::Ref<T> UIManager::CreateInstance() {
    return engine::Ref<T>(dynamic_cast<T*>(PoolOf<T>().GetObjectFromPool()));
}

template <typename T>
std::vector<engine::Ref<T>> UIManager::CreateInstances(int count) {
    IPool& pool = PoolOf<T>();
    std::vector<engine::Ref<T>> out;
    for (int i = 0; i < count; ++i) out.push_back(engine::Ref<T>(dynamic_cast<T*>(pool.GetObjectFromPool())));
    return out;
}

template <typename T>
void UIManager::ReleaseComponentPoolFreeObject() {
    PoolOf<T>().ReleaseFreeObjects();
}

template <typename T>
engine::Ref<T> UIComponent::CreateInstance() {
    return UIManager::Instance()->CreateInstance<T>();
}

template <typename T>
std::vector<engine::Ref<T>> UIComponent::CreateInstances(int count) {
    return UIManager::Instance()->CreateInstances<T>(count);
}

template <typename T>
engine::Task<engine::Ref<T>> UIComponent::CreateInstanceAsync(std::string address) {
    engine::Ref<engine::GameObject> obj = co_await UIAssets::Current().InstantiateAsync(address, nullptr);
    if (!obj) throw std::runtime_error(FormatMessage("加载失败{0},{1}", address, "Failed"));
    co_return ComponentBuilder::BuildBind<T>(obj);
}

template <typename TPanel, typename TView>
PanelInfo PanelInfo::CreatePanelInfo(game::PanelType panelType, const std::string& path, game::CanvasType canvasType,
                                     bool preLoad, bool neverDestroy) {
    CreateFunction create = [panelType, path, canvasType, neverDestroy] {
        return UIManager::Instance()->CreatePanel<TPanel, TView>(panelType, path, canvasType, neverDestroy);
    };
    return PanelInfo(panelType, path, std::move(create), canvasType, preLoad, neverDestroy);
}

} // namespace game
