/*
 * Drives the loading scene: Start creates a loader for the scene manager's next scene and starts
 * it, and Update copies the loader's progress to the image and asks for the new scene when loading
 * is complete.
 */
#include "launch/LoadingScene.h"

#include "data/settings/LanguageManager.h"
#include "engine/assets/ComponentRegistry.h"

namespace game {

void LoadingScene::Register() {
    engine::ComponentRegistry::Register<LoadingScene>("LoadingScene")
        .Field("ImgProcess", &LoadingScene::ImgProcess)
        .Field("TextTips", &LoadingScene::TextTips);
}

void LoadingScene::Start() {
    _loader = SceneManager::Instance().CreateSceneLoader();
    _loader->BindScene(SceneManager::NextScene());
    _loader->StartLoading(nullptr);
    if (ImgProcess) ImgProcess->set_fillAmount(0.0f);
    if (TextTips) TextTips->set_text(LanguageManager::Instance().GetValue(TIPS_TEXT_ID));
}

void LoadingScene::Update() {
    if (!_loader) return;
    if (ImgProcess) ImgProcess->set_fillAmount(_loader->CurProcess());
    // Update keeps running after ShowScene is called, so _showDone limits that request to one.
    if (!_showDone && _loader->IsLoadComplete()) {
        _showDone = true;
        _loader->ShowScene(SHOW_SCENE_DELAY);
    }
}

} // namespace game
