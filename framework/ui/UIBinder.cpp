/*
 * Keeps two compiled-in tables, the factories of the classes that have registered, and the records
 * that binding produces. Registration looks up a class's row and stores a factory under the row's
 * key. Bind then walks the tables and runs the factories it finds, and each adds one record
 * through AddPanel or AddComponent. Classes must therefore register before Bind runs, and the
 * lookups find only what has been bound by then. All of this state is static, and nothing here
 * locks it.
 */
#include "framework/ui/UIBinder.h"

#include <algorithm>

namespace game {

namespace {

struct Tables {
    std::vector<PanelInfo> panels;
    std::vector<ComponentInfo> components;
    std::function<void()> binding;
};

// Allocated once and never deleted, so the records outlive other static objects at exit.
Tables& State() {
    static auto* tables = new Tables();
    return *tables;
}

} // namespace

const std::vector<UIBinder::PanelRow>& UIBinder::PanelTable() {
    using P = game::PanelType;
    using C = game::CanvasType;
    // The order of the rows is the order in which the screens are bound, and so the order of the
    // records.
    static const std::vector<PanelRow> rows{
        {P::Main, "MainPanelMediator", "MainPanel", C::Low},
        {P::Game, "GamePanelMediator", "GamePanel", C::Low},
        {P::GetCoin, "GetCoinPanelMediator", "GetCoinPanel", C::Mid},
        {P::GetMoto, "GetMotoPanelMediator", "GetMotoPanel", C::Height},
        {P::Message, "MessagePanelMediator", "MessagePanel", C::Notice},
        {P::Revival, "RevivalPanelMediator", "RevivalPanel", C::Mid},
        {P::WinFaill, "WinFailPanelMediator", "WinFailPanel", C::Mid},
        {P::SwitchSplash, "SwitchSplashPanelMediator", "SwitchSplashPanel", C::Notice},
        {P::PausePanel, "PausePanelMediator", "PausePanel", C::Mid},
        {P::SettingPanel, "SettingPanelMediator", "SettingPanel", C::Mid},
        {P::NoAd, "NoAdPanelMediator", "NoAdPanel", C::Top},
        {P::NPCTips, "NpcTipsPanelMediator", "NpcTipsPanel", C::Top},
        {P::UIEffect, "UIEffectPanelMediator", "UIEffectPanel", C::Notice},
        {P::Loading, "LoadingPanelMediator", "LoadingPanel", C::Notice},
        {P::NetError, "NetErrorPanelMediator", "NetErrorPanel", C::Notice},
        {P::LoadingTips, "LoadingTipsPanelMediator", "LoadingTipsPanel", C::Notice},
    };
    return rows;
}

const std::vector<UIBinder::ComponentRow>& UIBinder::ComponentTable() {
    // The middle column completes the template path and the last is the preload count: the first
    // row gives "Assets/GameData/UI/Component/SongItem.prefab" with 5.
    static const std::vector<ComponentRow> rows{
        {"SongItemMediator", "SongItem", 5},
        {"SongItemInMusicMediator", "SongItemInMusic", 20},
        {"MotoItemMediator", "MotoItem", 8},
        {"CareerAwardItemMediator", "CareerAwardItem", 30},
        {"PerfectItemMediator", "PerfectItem", 4},
        {"UIFlyCoinMediator", "UIFlyCoin", 50},
    };
    return rows;
}

std::map<game::PanelType, std::function<void()>>& UIBinder::PanelFactories() {
    static auto* factories = new std::map<game::PanelType, std::function<void()>>();
    return *factories;
}

std::map<std::string, std::function<void()>>& UIBinder::ComponentFactories() {
    static auto* factories = new std::map<std::string, std::function<void()>>();
    return *factories;
}

// The type selects the row and the class name must then match it, so registering GamePanelMediator
// for P::Main throws at registration instead of binding the wrong screen. The returned row belongs
// to a static table and stays valid.
const UIBinder::PanelRow& UIBinder::Row(game::PanelType panelType, const std::string& panelClass) {
    for (const PanelRow& row : PanelTable()) {
        if (row.PanelType != panelType) continue;
        if (panelClass != row.PanelClass)
            throw std::invalid_argument("Screen " + ToString(panelType) + " is shown by " + row.PanelClass + ", not " +
                                        panelClass);
        return row;
    }
    throw std::invalid_argument("Screen " + ToString(panelType) + " has no row in the screen table");
}

const UIBinder::ComponentRow& UIBinder::Row(const std::string& itemClass) {
    for (const ComponentRow& row : ComponentTable())
        if (itemClass == row.ItemClass) return row;
    throw std::invalid_argument("Item view " + itemClass + " has no row in the item table");
}

void UIBinder::ClearRegisteredClasses() {
    PanelFactories().clear();
    ComponentFactories().clear();
}

void UIBinder::SetBinding(std::function<void()> binding) { State().binding = std::move(binding); }

void UIBinder::Bind() {
    // A custom binding replaces the table walk entirely, and the registered factories are then not
    // run.
    if (State().binding) {
        State().binding();
        return;
    }
    for (const PanelRow& row : PanelTable()) {
        auto it = PanelFactories().find(row.PanelType);
        // A row whose class has not registered is skipped silently; its absence shows only when
        // GetPanelInfo throws for that type.
        if (it != PanelFactories().end()) it->second();
    }
    for (const ComponentRow& row : ComponentTable()) {
        auto it = ComponentFactories().find(row.ItemClass);
        if (it != ComponentFactories().end()) it->second();
    }
}

// Rejects a second record for the same type, so calling Bind twice without Clear in between throws
// at the first screen that is already bound. Records added before the throw remain. Adding may
// reallocate the vector, which invalidates references and pointers handed out earlier.
void UIBinder::AddPanel(PanelInfo info) {
    auto& panels = State().panels;
    for (const PanelInfo& p : panels)
        if (p.PanelType == info.PanelType)
            throw std::invalid_argument(FormatMessage("不可重复绑定面板类型{0}", ToString(info.PanelType)));
    panels.push_back(std::move(info));
}

void UIBinder::AddComponent(ComponentInfo info) {
    auto& components = State().components;
    for (const ComponentInfo& c : components)
        if (c.ComponentType == info.ComponentType)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + info.ComponentType);
    components.push_back(std::move(info));
}

// The reference points into the record vector, so it must not be kept across a later AddPanel or
// Clear.
const PanelInfo& UIBinder::GetPanelInfo(game::PanelType panelType) {
    for (const PanelInfo& p : State().panels)
        if (p.PanelType == panelType) return p;
    throw std::invalid_argument(FormatMessage("UIBinder中未绑定面板{0}", ToString(panelType)));
}

// The pointers refer to the stored records themselves, in binding order, and are valid only until
// the panel table next changes.
std::vector<const PanelInfo*> UIBinder::GetPreLoadPanelInfos() {
    std::vector<const PanelInfo*> out;
    for (const PanelInfo& p : State().panels)
        if (p.PreLoad()) out.push_back(&p);
    return out;
}

const std::vector<PanelInfo>& UIBinder::PanelsInfos() { return State().panels; }
const std::vector<ComponentInfo>& UIBinder::ComponentInfos() { return State().components; }

// Leaves the factories and any custom binding in place, so Bind can fill the tables again.
void UIBinder::Clear() {
    State().panels.clear();
    State().components.clear();
}

} // namespace game
