#pragma once
// Scenes: a persistent first scene that lives for the whole run, and named scenes loaded beside
// it. A scene's content is built by code registered under its name. Loading reports progress;
// with activation held, progress stops at 0.9 until activation is allowed.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
  public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    /// First root with this name (active or not).
    GameObject* FindRoot(const std::string& name) const;

  private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

/// A scene load or unload in progress.
struct AsyncOperation {
    float progress = 0;                ///< 0..0.9 while loading, 1 when done
    bool allowSceneActivation = true;  ///< false holds the load at 0.9
    bool isDone = false;
    bool failed = false;  ///< unknown scene name: done at once, nothing loaded
    std::string sceneName;
    std::function<void()> completed;  ///< called once when done
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    /// Registers the code that builds a scene's content. Registering a name again replaces it.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    /// Loads the first scene now; it stays loaded for the whole run.
    static Scene& LoadFirst(const std::string& name);
    /// The persistent first scene (created empty when none was loaded).
    static Scene& First();
    /// Starts loading a scene beside the loaded ones. Loading a scene that is already loaded
    /// loads nothing and is done at once, unless its unload has been asked for: then it is
    /// loaded afresh after the unload. An unknown name is logged and done at once, failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Unloads a loaded scene at the next scene step (its objects are destroyed then). A scene
    /// still loading is given up at once: its load ends failed and nothing of it is built.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> LoadedScenes();
    /// The scene new root objects go to: the scene being built, else the first scene.
    static Scene& CreationTarget();

    /// Frames a load takes from start to 0.9 (loading is simulated: there are no scene files).
    static constexpr int kLoadFrames = 3;

  private:
    friend class Runtime;
    friend class GameObject;
    void step();
    void teardown();
    void build(Scene& s);

    std::unordered_map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  ///< [0] is the first scene
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
        int frames = 0;
    };
    std::vector<Pending> pending_;
    Scene* building_ = nullptr;
};

}  // namespace engine
