/*
 * Holds the fixed settings of the UI: template labels and names, the canvas size and the records
 * that describe the canvas layers. CanvasInfos makes a new vector on each call, so a caller may
 * change its records without affecting others. SetOtherParam has to be called before a canvas is
 * bound, since UICanvas copies the size and match values into its scaler then.
 */
#pragma once
#include "framework/ui/UITypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One canvas layer: where its plane sits in front of the UI camera, the sorting layer it draws
// in, its template among the basic UI templates and the scaler's reference size.
class CanvasInfo {
public:
    CanvasInfo(std::int32_t planeDistance, std::string sortingLayer, game::CanvasType canvasType, std::string canvasName,
               bool onlyShowOne = true)
        : PlaneDistance(planeDistance), SortingLayer(std::move(sortingLayer)), CanvasName(std::move(canvasName)),
          CanvasType(canvasType), OnlyShowOne(onlyShowOne) {}

    void SetOtherParam(std::int32_t width, std::int32_t height, float match) {
        Width = width;
        Height = height;
        MatchWidthOrHeight = match;
    }

    std::int32_t PlaneDistance;
    std::string SortingLayer;
    std::string CanvasName;
    game::CanvasType CanvasType;
    // Records from CanvasInfos keep 1280 x 720 until SetOtherParam is called; CANVAS_WIDTH and
    // CANVAS_HEIGHT are not applied here.
    std::int32_t Width = 1280;
    std::int32_t Height = 720;
    float MatchWidthOrHeight = 0.0f;
    bool OnlyShowOne = true;
};

struct UIConfig {
    static const std::vector<std::string>& BASIC_UI_LABEL() {
        // Built on the first call and shared afterwards, so the returned reference stays valid for
        // later use.
        static const std::vector<std::string> labels{"UI", "Basic"};
        return labels;
    }
    static constexpr std::int32_t CANVAS_WIDTH = 1080;
    static constexpr std::int32_t CANVAS_HEIGHT = 1920;
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.0f;
    static constexpr const char* UI_CAMERA_NAME = "UICamera";
    static constexpr const char* EVENT_SYSTEM_NAME = "EventSystem";
    static constexpr const char* LOADING_UI_TIPS_NAME = "UILoadingTips";
    static constexpr const char* IMAGE_GRAY_MAT = "Assets/BrumelFramework/UI/Prefab/Basic/UIImageGrey.mat";

    // The six layers, back to front.
    static std::vector<CanvasInfo> CanvasInfos() {
        // A smaller plane distance puts a layer nearer the camera, so distances must keep falling
        // along the list: Canvas_Top at 200 sits in front of Canvas_Mid at 400. Canvas_Notice
        // alone turns OnlyShowOne off.
        return {
            CanvasInfo(600, "Defualt", game::CanvasType::Cache, "Canvas_Cache"),
            CanvasInfo(500, "UILow", game::CanvasType::Low, "Canvas_Low"),
            CanvasInfo(400, "UIMid", game::CanvasType::Mid, "Canvas_Mid"),
            CanvasInfo(300, "UIHeight", game::CanvasType::Height, "Canvas_Height"),
            CanvasInfo(200, "UITop", game::CanvasType::Top, "Canvas_Top"),
            CanvasInfo(100, "UINotice", game::CanvasType::Notice, "Canvas_Notice", false),
        };
    }
};

} // namespace game
