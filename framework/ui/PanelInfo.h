#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/ui/UITypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

class UIPanel;
class UIComponent;

// The registration of one screen.
class PanelInfo {
public:
    using CreateFunction = std::function<engine::Task<std::shared_ptr<UIPanel>>()>;

    PanelInfo(game::PanelType panelType, std::string path, CreateFunction createHandle, game::CanvasType bindCanvas,
              bool preLoad, bool neverDestroy)
        : PanelType(panelType), Path(std::move(path)), CreateHandle(std::move(createHandle)), BindCanvas(bindCanvas),
          preLoad_(preLoad), neverDestroy_(neverDestroy) {}

    // A record whose CreateHandle has the UI manager create screen TPanel with view TView
    // (defined with the UI manager).
    template <typename TPanel, typename TView>
    static PanelInfo CreatePanelInfo(game::PanelType panelType, const std::string& path, game::CanvasType canvasType,
                                     bool preLoad, bool neverDestroy);

    const game::PanelType PanelType;
    const std::string Path;
    const CreateFunction CreateHandle;
    const game::CanvasType BindCanvas;
    bool PreLoad() const { return preLoad_; }
    bool NeverDestroy() const { return neverDestroy_; }

private:
    bool preLoad_;
    bool neverDestroy_;
};

// Makes the item view of a freshly instantiated template.
using BuildComponentDelegate = std::function<engine::Ref<UIComponent>(const engine::Ref<engine::GameObject>& obj)>;

// The registration of one pooled item view.
class ComponentInfo {
public:
    ComponentInfo(std::string poolName, std::string componentType, std::string path, BuildComponentDelegate buildHandle,
                  bool preLoad, std::int32_t preLoadCount)
        : PoolName(std::move(poolName)), ComponentType(std::move(componentType)), Path(std::move(path)),
          PreLoad(preLoad), PreLoadCount(preLoadCount), BuildHandle(std::move(buildHandle)) {}

    std::string PoolName;       // the item class's short name
    std::string ComponentType;  // its full name: the key of its pool
    std::string Path;
    bool PreLoad;
    std::int32_t PreLoadCount;
    BuildComponentDelegate BuildHandle;
};

} // namespace game
