#pragma once
// The component of the dedicated loading scene: loads the scene the scene manager names, shows
// the smoothed progress and the loading tip, and lets the new scene in once the progress is full.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/core/SceneLoading.h"

namespace game {

class LoadingScene : public engine::Behaviour {
public:
    static constexpr std::int32_t TIPS_TEXT_ID = 1009001;
    static constexpr float SHOW_SCENE_DELAY = 0.5f;

    engine::Ref<engine::Image> ImgProcess; // filled progress image; may be absent
    engine::Ref<engine::Text> TextTips;

    const engine::Ref<SceneLoader>& loader() const { return _loader; }

    // Makes the component known to scene files ("LoadingScene", fields ImgProcess, TextTips).
    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<SceneLoader> _loader;
    bool _showDone = false;
};

} // namespace game
