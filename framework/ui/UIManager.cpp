/*
 * Builds the UI in one asynchronous sequence, then opens, closes and disposes screens through the
 * Panels list. Initialize has to run in its given order, because canvases need the camera, while
 * pools and screens need the canvases. Until isInitialize is set, opening throws, closing does
 * nothing, and the LateInit of created screens waits in lateInitEvent. The coroutines hold a Ref
 * to the manager and test it after loading, since the object can be destroyed while they are
 * suspended. Code that closes or disposes several screens works from a copy, because those calls
 * can change Panels.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/KeyNotFoundException.h"
#include "engine/core/Log.h"
#include "framework/core/SceneLoading.h"
#include "framework/core/TransformUtils.h"

#include <algorithm>

namespace game {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

engine::Task<> UIManager::Initialize(std::function<void()> onComplete) {
    engine::Ref<UIManager> self(this);
    initCompleteHandle = std::move(onComplete);
    // The pool and screen steps further down read their registrations from UIBinder, so binding
    // comes first.
    UIBinder::Bind();
    engine::Object::DontDestroyOnLoad(gameObject());
    // The canvases draw in these layers, back to front; the engine starts with "Default" only.
    engine::SortingLayer::Define({SortingLayers::Defualt, SortingLayers::UILow, SortingLayers::UIMid,
                                  SortingLayers::UIHeight, SortingLayers::UITop, SortingLayers::UINotice});
    // A scene change through the scene manager closes the screens.
    SceneManager::CloseAllUI() = [] {
        // The hook captures nothing and looks the manager up on each call, so it does nothing when
        // there is no instance.
        if (UIManager::HasInstance()) UIManager::Instance()->CloseAll();
    };

    co_await UIShaderLibrary::Build();

    std::optional<std::vector<UIAssets::Template>> loaded =
        co_await UIAssets::Current().LoadTemplatesWithLabels(UIConfig::BASIC_UI_LABEL());
    if (!loaded) throw std::runtime_error("加载失败");
    if (!self) throw std::runtime_error("UIManager was destroyed while it started");
    std::map<std::string, UIAssets::Template> templates;
    // Null templates are skipped, and when two share a name the later one wins.
    for (const UIAssets::Template& t : *loaded)
        if (t) templates[UIAssets::TemplateName(t)] = t;
    // Returns a reference into the local map, which is not changed after this point. A missing
    // name throws and so ends the start-up.
    auto templateNamed = [&templates](const std::string& name) -> const UIAssets::Template& {
        auto it = templates.find(name);
        if (it == templates.end()) throw engine::KeyNotFoundException(name);
        return it->second;
    };

    self->UICamera = UICamera::CreateInstance(templateNamed(UIConfig::UI_CAMERA_NAME));
    engine::Object::DontDestroyOnLoad(self->UICamera->gameObject());

    engine::Ref<engine::GameObject> eventSystem =
        UIAssets::Current().Instantiate(templateNamed(UIConfig::EVENT_SYSTEM_NAME), nullptr);
    self->EventSystem = eventSystem->GetComponent<game::EventSystem>();
    engine::Object::DontDestroyOnLoad(eventSystem);

    self->LoadingTips = UILoadingTips::CreateInstance(templateNamed(UIConfig::LOADING_UI_TIPS_NAME));
    engine::Object::DontDestroyOnLoad(self->LoadingTips->gameObject());

    for (const CanvasInfo& info : UIConfig::CanvasInfos()) self->CreateCanvas(info, templateNamed(info.CanvasName));

    co_await self->CreateComponentPools(self);
    co_await self->CreatePanels(self);
    if (!self) throw std::runtime_error("UIManager was destroyed while it started");

    // Set before the queued actions run, so that they can already open screens, and a screen
    // created from now on gets its LateInit at once instead of joining the queue.
    self->isInitialize = true;
    std::vector<std::function<void()>> late = std::move(self->lateInitEvent);
    self->lateInitEvent.clear();
    for (auto& action : late) action();
    // Moved out and cleared before the call, so the callback runs once and the manager no longer
    // holds on to what it captured.
    std::function<void()> complete = std::move(self->initCompleteHandle);
    self->initCompleteHandle = nullptr;
    if (complete) complete();
}

// Builds one pool per registered item view, one after the other. The Cache canvas must already
// exist, because GetCanvas throws without it.
engine::Task<> UIManager::CreateComponentPools(engine::Ref<UIManager> self) {
    self->ComponentPools = PoolGroup<std::string>();
    self->poolComponents.clear();
    engine::Ref<UICanvas> cache = self->GetCanvas(game::CanvasType::Cache);
    for (const ComponentInfo& info : UIBinder::ComponentInfos()) {
        UIAssets::Template source = co_await UIAssets::Current().LoadTemplate(info.Path);
        if (!self) co_return;
        if (!source) {
            // The item then has no pool; asking for one reports it.
            engine::Log::Warning("Item view template not loaded: " + info.Path);
            continue;
        }
        BuildComponentDelegate build = info.BuildHandle;
        // The factory outlives this loop step, so it captures the template, canvas and build
        // function by value. New objects are placed under the Cache canvas if that still exists
        // when the factory runs.
        MonoPool::CreateFunction factory = [source, cache, build]() -> engine::Ref<MonoPoolObject> {
            return build(UIAssets::Current().Instantiate(source, cache ? cache->transform() : nullptr));
        };
        engine::Ref<MonoPool> pool = MonoPool::BuildPool(std::move(factory), true, info.PoolName + " [Pool]");
        pool->transform()->SetParent(self->transform(), true);
        // The group gets a plain pointer, while poolComponents keeps a Ref that can tell when the
        // pool was destroyed. Both entries must use the same key, since PruneDestroyedPools
        // removes them together.
        self->ComponentPools.AddPool(info.ComponentType, pool.get());
        self->poolComponents[info.ComponentType] = pool;
        // Preloading finds the pool by its key, so it has to follow AddPool.
        if (info.PreLoad) self->PreLoadComponent(info.ComponentType, info.PreLoadCount);
    }
}

// Awaits each screen before starting the next, so Panels follows the registration order.
// CreateHandle only builds the screen; adding it to the list happens here.
engine::Task<> UIManager::CreatePanels(engine::Ref<UIManager> self) {
    for (const PanelInfo* info : UIBinder::GetPreLoadPanelInfos()) {
        game::PanelType type = info->PanelType;
        std::shared_ptr<UIPanel> panel = co_await info->CreateHandle();
        if (!self) co_return;
        self->AddPanel(type, std::move(panel));
    }
}

// Keeps at most one screen per type, which GetPanel relies on when it returns the first match.
void UIManager::AddPanel(game::PanelType panelType, std::shared_ptr<UIPanel> panel) {
    for (auto& entry : Panels)
        if (entry.first == panelType)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + ToString(panelType));
    Panels.emplace_back(panelType, std::move(panel));
}

engine::Ref<UICanvas> UIManager::CreateCanvas(CanvasInfo info, const UIAssets::Template& source) {
    // info is a by-value copy, so the shared size settings do not reach the caller's entry.
    info.SetOtherParam(UIConfig::CANVAS_WIDTH, UIConfig::CANVAS_HEIGHT, UIConfig::MATCH_WIDTH_OR_HEIGHT);
    engine::Ref<UICanvas> canvas = UICanvas::CreateInstance(source, info, UICamera);
    if (Canvases.count(info.CanvasType))
        throw std::runtime_error("重复加入了相同类型的画布！" + ToString(info.CanvasType) + info.CanvasName);
    Canvases[info.CanvasType] = canvas;
    engine::Object::DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

engine::Ref<UICanvas> UIManager::GetCanvas(game::CanvasType canvasType) const {
    auto it = Canvases.find(canvasType);
    if (it == Canvases.end()) throw std::runtime_error(FormatMessage("找不到画布{0}", ToString(canvasType)));
    return it->second;
}

std::shared_ptr<UIPanel> UIManager::GetPanel(game::PanelType panelType) const {
    for (auto& entry : Panels)
        if (entry.first == panelType) return entry.second;
    return nullptr;
}

void UIManager::CheckInitialized() const {
    if (!isInitialize) throw std::runtime_error("UI框架未完成初始化");
}

void UIManager::OpenPanel(game::PanelType panelType, std::any data) {
    CheckInitialized();
    std::shared_ptr<UIPanel> panel = GetPanel(panelType);
    if (!panel) throw std::runtime_error(FormatMessage("面板未实例{0}", ToString(panelType)));
    // A screen that is already visible stays as it is: the new data is dropped and the other
    // screens on its canvas are not closed.
    if (panel->IsVisible()) return;
    // Done before Open, while the requested screen is still hidden, so that the empty leave-open
    // list cannot close what was just shown.
    if (GetCanvas(panel->CanvasType())->OnlyShowOne) ClosePanel(panel->CanvasType(), {});
    panel->Open(std::move(data));
}

// Creates the screen first if it does not exist, showing the spinner meanwhile, and then goes
// through OpenPanel so that the same visibility and canvas rules apply. An existing screen opens
// without any spinner.
engine::Task<> UIManager::OpenPanelAsync(game::PanelType panelType, std::any data) {
    CheckInitialized();
    engine::Ref<UIManager> self(this);
    if (!GetPanel(panelType)) {
        const PanelInfo& info = UIBinder::GetPanelInfo(panelType);
        LoadingTips->LoadingStart();
        std::shared_ptr<UIPanel> panel;
        try {
            panel = co_await info.CreateHandle();
        } catch (...) {
            // A failed creation must not leave the spinner turning for ever.
            if (self && self->LoadingTips) self->LoadingTips->LoadingDone();
            throw;
        }
        if (!self) co_return;
        self->AddPanel(panelType, panel);
        self->LoadingTips->LoadingDone();
    }
    if (self) self->OpenPanel(panelType, std::move(data));
}

// Unlike OpenPanel, closing before start-up has finished, or closing an absent or hidden screen,
// is silently ignored.
void UIManager::ClosePanel(game::PanelType panelType, std::any data) {
    if (!isInitialize) return;
    std::shared_ptr<UIPanel> panel = GetPanel(panelType);
    if (panel && panel->IsVisible()) panel->Close(std::move(data));
}

void UIManager::ClosePanel(game::CanvasType canvasType, const std::vector<game::PanelType>& leaveOpen) {
    if (!isInitialize) return;
    // The copy keeps the iteration valid and the screens alive if a Close handler adds or disposes
    // screens.
    auto snapshot = Panels;
    for (auto& [type, panel] : snapshot)
        if (panel->CanvasType() == canvasType && !Contains(leaveOpen, type)) panel->Close();
}

// A screen stays open if either list names its canvas or its type; an absent list excludes
// nothing. With canvases {Notice} and no panel list, everything outside the Notice canvas is
// closed.
void UIManager::CloseAllPanelExcept(const std::optional<std::vector<game::CanvasType>>& canvasTypes,
                                    const std::optional<std::vector<game::PanelType>>& panelTypes) {
    if (!isInitialize) return;
    std::vector<game::PanelType> toClose;
    for (auto& [type, panel] : Panels) {
        if (canvasTypes && Contains(*canvasTypes, panel->CanvasType())) continue;
        if (panelTypes && Contains(*panelTypes, type)) continue;
        toClose.push_back(type);
    }
    // Closing by type looks each screen up again, so one that an earlier Close removed or hid is
    // skipped.
    for (game::PanelType type : toClose) ClosePanel(type);
}

// An empty list matches no screen, so nothing is left open.
void UIManager::CloseAll() { CloseAllPanelExcept(std::nullopt, std::vector<game::PanelType>{}); }
void UIManager::CloseAllExceptNotice() {
    CloseAllPanelExcept(std::vector<game::CanvasType>{game::CanvasType::Notice}, std::nullopt);
}
void UIManager::CloseAllPanelExceptPanel(const std::vector<game::PanelType>& panelTypes) {
    CloseAllPanelExcept(std::nullopt, panelTypes);
}
void UIManager::CloseAllPanelExceptCanvas(const std::vector<game::CanvasType>& canvasTypes) {
    CloseAllPanelExcept(canvasTypes, std::nullopt);
}

void UIManager::Dispose(const std::shared_ptr<UIPanel>& panel) {
    if (!panel) return;
    // The argument may refer to an entry of Panels itself, which remove_if overwrites. The copy
    // keeps the screen alive and the comparison value stable.
    std::shared_ptr<UIPanel> keep = panel;
    keep->Dispose();
    // Before start-up has finished the screen is still disposed, but the list is left untouched.
    if (!isInitialize) return;
    Panels.erase(std::remove_if(Panels.begin(), Panels.end(), [&keep](auto& e) { return e.second == keep; }),
                 Panels.end());
}

void UIManager::Dispose(game::PanelType panelType) {
    if (!isInitialize) return;
    if (std::shared_ptr<UIPanel> panel = GetPanel(panelType)) Dispose(panel);
}

void UIManager::DisposeAllPanel() {
    auto snapshot = Panels;
    // Goes from the newest screen to the oldest, over a copy because Dispose erases from Panels.
    // Screens marked NeverDestroy are kept.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (!it->second->NeverDestroy()) Dispose(it->second);
}

// Creates a screen without opening it or showing the spinner, and returns at once if it already
// exists. It does not require start-up to have finished.
engine::Task<> UIManager::PreLoadPanel(game::PanelType panelType) {
    if (GetPanel(panelType)) co_return;
    engine::Ref<UIManager> self(this);
    const PanelInfo& info = UIBinder::GetPanelInfo(panelType);
    std::shared_ptr<UIPanel> panel = co_await info.CreateHandle();
    if (self) self->AddPanel(panelType, std::move(panel));
}

void UIManager::PreLoadComponent(const std::string& componentType, std::int32_t count) {
    ComponentPools.PreLoad(componentType, count);
}

void UIManager::ReleaseAllComponentPoolFreeObject() {
    // Has to come first: the group holds plain pointers, and releasing through one whose pool was
    // destroyed would reach a dead object.
    PruneDestroyedPools();
    ComponentPools.ReleaseAllPoolFreeObjects();
}

void UIManager::PruneDestroyedPools() {
    for (auto it = poolComponents.begin(); it != poolComponents.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        // Must precede the erase, which would invalidate the key passed here.
        ComponentPools.RemovePool(it->first);
        it = poolComponents.erase(it);
    }
}

void UIManager::SetGray(const engine::Ref<Button>& button, bool gray) {
    for (const engine::Ref<Image>& image : button->gameObject()->GetComponentsInChildren<Image>()) SetGray(image, gray);
}

void UIManager::SetGray(const engine::Ref<Image>& image, bool gray) {
    // The previous material is not remembered: turning gray off sets null, even if the image had
    // its own material before.
    image->set_material(gray ? UIShaderLibrary::GrayMat() : nullptr);
}

// Resets the static state that start-up fills: bindings, shader references and the scene-change
// hook. Members of an existing manager are not touched.
void UIManager::ResetForTests() {
    UIBinder::Clear();
    UIBinder::SetBinding(nullptr);
    UIShaderLibrary::GrayMat() = nullptr;
    UIShaderLibrary::UIDefaultShader() = nullptr;
    SceneManager::CloseAllUI() = nullptr;
}

} // namespace game
