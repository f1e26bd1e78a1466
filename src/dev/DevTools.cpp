/*
 * Sets up the developer tools and picks the scene a run opens with. InstallIf belongs before
 * FirstScene, which accepts a developer scene only once it is registered. Without the dev option
 * no tool is created and a named scene is refused.
 */
#include "dev/DevTools.h"

#include "dev/DebugManager.h"
#include "dev/FPSSimple.h"
#include "dev/UINavigationDebug.h"
#include "dev/WeaponDev.h"
#include "platform/app/AppOptions.h"

bool DevTools::InstallIf(const platform::AppOptions& options) {
    if (!options.dev) return false;
    if (!SceneManager::Exists(WeaponDev::SCENE)) WeaponDev::Register();
    GameObject* tools = GameObject::Create("Developer tools");
    DontDestroyOnLoad(tools);
    tools->AddComponent<DebugManager>();
    // Set right after adding, because FPSSimple reads the flag in Start.
    tools->AddComponent<Kesto::Dev::FPSSimple>()->_dontDestroy = true;
    tools->AddComponent<Kesto::UINavigation::Internal::UINavigationDebug>();
    return true;
}

std::string DevTools::FirstScene(const platform::AppOptions& options, const std::string& gameScene,
                                 std::string& error) {
    if (options.scene.empty()) return gameScene;
    if (options.dev && SceneManager::Exists(options.scene)) return options.scene;
    error = "--scene: no developer scene named '" + options.scene + "' (there is " + WeaponDev::SCENE + ")";
    return {};
}
