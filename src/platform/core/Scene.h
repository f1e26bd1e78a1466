#pragma once
// Scenes are built by registered builder functions; loading one by name runs
// its builder in a fresh scene, replacing the loaded ones or added to them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"

namespace platform {

class GameObject;

class Scene {
  public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    int handle() const { return _handle; }
    // Root objects of this scene in creation order (destroyed ones left out).
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class World;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    bool _persistent = false;  // the scene of objects kept across loads
};

enum class LoadSceneMode { Single, Additive };

// Completes on a later frame; `isDone` turns true when the scene is built.
class AsyncOperation {
  public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    Scene* scene() const { return _scene; }

    // `co_await *operation;` waits for the load to finish.
    auto operator co_await() const {
        const AsyncOperation* self = this;
        return WaitUntil{[self] { return self->isDone(); }};
    }

  private:
    friend class World;
    bool _done = false;
    Scene* _scene = nullptr;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Exists(const std::string& name);
    // Requests a load; it happens at the end of this frame (or the next, when
    // asked during the end-of-frame work).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadSceneAsync(name, mode);
    }
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    // Raised after each load completes, with the scene and how it was loaded.
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
};

}  // namespace platform
