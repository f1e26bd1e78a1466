/*
 * Keeps the builders that scenes are made from, by name, and forwards load requests and scene
 * queries to the World, which holds the scene state.
 */
#include <map>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {
namespace {
std::map<std::string, SceneBuilder>& Builders() {
    // A function-local static is built on first use, so Register works even from another file's
    // static initialiser.
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : World::Get().RootObjects())
        if (o->scene() == this) out.push_back(o);
    return out;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    // A repeated name replaces the earlier builder.
    Builders()[name] = std::move(builder);
}
bool SceneManager::Exists(const std::string& name) {
    return Builders().count(name) != 0;
}

// Returns nullptr for an unknown name. The pointer stays valid as other names are added, since map
// nodes do not move.
const SceneBuilder* FindSceneBuilder(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Get().RequestLoad(name, mode);
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}
bool SceneManager::SetActiveScene(Scene* scene) {
    return World::Get().SetActiveScene(scene);
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    return World::Get().FindScene(name);
}
int SceneManager::sceneCount() {
    return World::Get().loadedSceneCount();
}
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return World::Get().sceneLoaded();
}

}  // namespace platform
