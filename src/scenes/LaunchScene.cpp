#include "scenes/LaunchScene.h"

#include "mob/Internal/UI/UINoInternet.h"
#include "platform/Engine.h"
#include "scenes/Splash.h"

namespace {

void BuildScene(Scene&) {
    GameObject::Create("Splash")->AddComponent<Splash>();
}

}  // namespace

void LaunchScene::Register() {
    // The no-network notice the SDK's settings name.
    Kesto::Mob::Internal::UI::UINoInternet::RegisterTemplate();
    SceneManager::Register(NAME, BuildScene);
}
