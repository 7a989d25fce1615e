/*
 * Switches between registered scenes, keeping a request apart from the change it asks for.
 * LoadScene and LoadSceneAsync record what is wanted, and LoadScene also applies it straight away
 * when no frame or builder is running. ApplyChanges runs the prepare steps and hands over to
 * Activate, which takes the old scene down before it builds the new one. A recorded immediate load
 * goes first; an asynchronous one then waits for the next call.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/device/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

SceneManager::SceneManager(Deps deps) : deps_(deps) {}

SceneManager::~SceneManager() {
    Clear();
}

void SceneManager::Register(std::string name, Builder build, Prepare prepare) {
    recipes_[std::move(name)] = Recipe{std::move(build), std::move(prepare)};
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return FindRecipe(name);
}

// The map's elements stay in place as others are added, so the pointer holds even while a builder
// registers other scenes.
const SceneManager::Recipe* SceneManager::FindRecipe(std::string_view name) const {
    const auto it = recipes_.find(name);
    if (it == recipes_.end()) {
        deps_.log.Error("no scene named " + std::string(name));
        return nullptr;
    }
    return &it->second;
}

void SceneManager::LoadScene(std::string_view name) {
    if (FindRecipe(name) == nullptr) {
        return;
    }
    pendingAsync_.reset();
    pendingLoad_ = std::string(name);
    // A builder that asks for a load must finish first: applying it here would destroy the scene
    // it is still filling.
    if (!inFrame_ && !activating_) {
        ApplyChanges();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (FindRecipe(name) == nullptr) {
        return nullptr;
    }
    pendingAsync_ = std::make_shared<AsyncOperation>(std::string(name));
    return pendingAsync_;
}

void SceneManager::StepPreparation(AsyncOperation& operation) {
    if (operation.prepared_) {
        return;
    }
    const Recipe* recipe = FindRecipe(operation.sceneName_);
    const float done =
        recipe->prepare ? std::clamp(recipe->prepare(operation.step_++), 0.0f, 1.0f) : 1.0f;
    // Half-done preparation shows half of PreparedProgress; the full 1 is set only after the new
    // scene has been built.
    operation.progress_ = AsyncOperation::PreparedProgress * done;
    operation.prepared_ = done >= 1.0f;
}

void SceneManager::ApplyChanges() {
    if (!pendingLoad_.empty()) {
        // Taken out before the builder runs, so a load requested by the builder stays recorded for
        // the next call.
        const std::string name = std::exchange(pendingLoad_, {});
        if (const Recipe* recipe = FindRecipe(name); recipe->prepare) {
            for (int step = 0; recipe->prepare(step) < 1.0f; ++step) {
            }
        }
        Activate(name);
        return;
    }
    if (!pendingAsync_) {
        return;
    }
    // Held here, so the operation stays whole even if a builder starts another load.
    const std::shared_ptr<AsyncOperation> operation = pendingAsync_;
    StepPreparation(*operation);
    if (!operation->prepared_ || !operation->allowSceneActivation) {
        return;
    }
    // Cleared before activation, not after, so an asynchronous load started by the builder is not
    // dropped.
    pendingAsync_.reset();
    Activate(operation->sceneName_);
    operation->progress_ = 1.0f;
    operation->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
    // No completion of the old scene's tweens may run into the new one.
    deps_.tweens.KillAll();
    if (active_) {
        for (auto& survivor : active_->components().TakePersistent()) {
            persistent_.Adopt(std::move(survivor));
        }
        active_.reset();
    }
    active_ = std::make_unique<Scene>(name, deps_.engine, deps_.scheduler);
    activating_ = true;
    FindRecipe(name)->build(*active_);
    activating_ = false;
}

void SceneManager::Clear() {
    pendingAsync_.reset();
    pendingLoad_.clear();
    active_.reset();
    persistent_.DestroyAll();
}
