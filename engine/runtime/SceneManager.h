#pragma once

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/ComponentList.h"
#include "engine/runtime/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Engine;
class Log;
class Scheduler;
class Tweens;

// Scenes by name, the scene now shown, and the components that outlive scene changes.
//
// A scene is a builder (views first, then components in their order) and an optional prepare
// step for what can be made while the old scene still runs (content, pictures). Prepare is
// called with step 0, 1, 2, ... once per frame of an asynchronous load and answers how much is
// done (0 to 1); an immediate load runs it to the end at once.
//
// A change happens at the end of the frame that asked for it (at once when asked between
// frames): the components of the old scene that asked to survive join the persistent set,
// the old scene's tweens end, its other components and views go, and then the new scene is
// built, so its Awakes run in a world where the old one is gone.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using Prepare = std::function<float(int step)>;

    // The services a scene change uses; engine is handed to the scenes' components.
    struct Deps {
        Engine& engine;
        Scheduler& scheduler;
        Tweens& tweens;
        Log& log;
    };

    explicit SceneManager(Deps deps);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder build, Prepare prepare = {});
    bool IsRegistered(std::string_view name) const;

    // Replaces the scene after this frame. An unknown name is logged and ignored. An
    // asynchronous load still pending is dropped (it never becomes done).
    void LoadScene(std::string_view name);
    // Prepares from this frame on; nullptr (and a log line) for an unknown name. A later
    // load drops this one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // A change has been asked for and not yet made.
    bool changePending() const { return !pendingLoad_.empty(); }

    Scene* activeScene() const { return active_.get(); }
    ComponentList& persistent() { return persistent_; }

    // The engine's frame: steps pending loads, then makes the change that is due.
    void ApplyChanges();
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    // Ends the run: OnApplicationQuit has gone out; the scene, then the survivors, go.
    void Clear();

  private:
    struct Recipe {
        Builder build;
        Prepare prepare;
    };

    const Recipe* FindRecipe(std::string_view name) const;
    void StepPreparation(AsyncOperation& operation);
    void Activate(const std::string& name);

    Deps deps_;
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::unique_ptr<Scene> active_;
    ComponentList persistent_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    bool inFrame_ = false;
    bool activating_ = false;
};
