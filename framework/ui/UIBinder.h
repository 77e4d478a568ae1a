#pragma once
#include "framework/core/ComponentBuilder.h"
#include "framework/ui/PanelInfo.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UITypes.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The registration tables of the screens and the pooled item views.
//
// The game's table of sixteen screens and six item views is compiled in (PanelTable,
// ComponentTable). The screen and item classes live in a higher layer, so each registers its
// class at start-up (RegisterPanelClass / RegisterComponentClass, called by the game's entry
// point); Bind then binds, in the table's order, every row whose class has registered.
// Tests may replace the whole binding with their own (SetBinding).
class UIBinder {
public:
    // One screen row of the game's table; its template is PanelPath(ViewClass).
    struct PanelRow {
        game::PanelType PanelType;
        const char* PanelClass;
        const char* ViewClass;
        game::CanvasType Canvas;
    };
    // One item row; its template is ComponentPath(TemplateName).
    struct ComponentRow {
        const char* ItemClass;
        const char* TemplateName;
        std::int32_t PreLoadCount;
    };
    static const std::vector<PanelRow>& PanelTable();
    static const std::vector<ComponentRow>& ComponentTable();
    static std::string PanelPath(const std::string& viewClass) { return "Assets/GameData/UI/Panel/" + viewClass + ".prefab"; }
    static std::string ComponentPath(const std::string& templateName) {
        return "Assets/GameData/UI/Component/" + templateName + ".prefab";
    }

    // Registers the class of a table screen (preload and never-destroy, as every table screen).
    // Throws std::invalid_argument when the type has no row or the class is not the row's.
    template <typename TPanel, typename TView>
    static void RegisterPanelClass(game::PanelType panelType) {
        const PanelRow& row = Row(panelType, ClassNames<TPanel>::Short());
        PanelFactories()[panelType] = [row] {
            BindPanel<TPanel, TView>(row.PanelType, PanelPath(row.ViewClass), row.Canvas, true, true);
        };
    }
    // Registers the class of a table item view, matched by its short name.
    template <typename TItem>
    static void RegisterComponentClass() {
        const ComponentRow& row = Row(ClassNames<TItem>::Short());
        ComponentFactories()[row.ItemClass] = [row] {
            BindComponent<TItem>(ComponentPath(row.TemplateName), true, row.PreLoadCount);
        };
    }
    // Forgets every registered class.
    static void ClearRegisteredClasses();

    // Replaces the table binding with `binding` (empty: back to the table). Tests only.
    static void SetBinding(std::function<void()> binding);

    // Fills both tables: the screens first, then the items, in the table's orders.
    static void Bind();

    template <typename TPanel, typename TView>
    static void BindPanel(game::PanelType panelType, const std::string& path, game::CanvasType canvas, bool preLoad,
                          bool neverDestroy) {
        AddPanel(PanelInfo::CreatePanelInfo<TPanel, TView>(panelType, path, canvas, preLoad, neverDestroy));
    }

    template <typename TItem>
    static void BindComponent(const std::string& path, bool preLoad, std::int32_t preLoadCount) {
        BuildComponentDelegate build = [](const engine::Ref<engine::GameObject>& obj) {
            return engine::Ref<UIComponent>(ComponentBuilder::BuildBind<TItem>(obj));
        };
        AddComponent(ComponentInfo(ClassNames<TItem>::Short(), ClassNames<TItem>::Full(), path, std::move(build),
                                   preLoad, preLoadCount));
    }

    // Throws "UIBinder中未绑定面板{0}" for a type with no record.
    static const PanelInfo& GetPanelInfo(game::PanelType panelType);
    static std::vector<const PanelInfo*> GetPreLoadPanelInfos();

    // In registration order.
    static const std::vector<PanelInfo>& PanelsInfos();
    static const std::vector<ComponentInfo>& ComponentInfos();

    // Empties both tables (the registered classes stay).
    static void Clear();

private:
    static void AddPanel(PanelInfo info);
    static void AddComponent(ComponentInfo info);
    static const PanelRow& Row(game::PanelType panelType, const std::string& panelClass);
    static const ComponentRow& Row(const std::string& itemClass);
    static std::map<game::PanelType, std::function<void()>>& PanelFactories();
    static std::map<std::string, std::function<void()>>& ComponentFactories();
};

} // namespace game
