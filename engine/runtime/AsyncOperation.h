#pragma once

#include <string>
#include <utility>

// A scene load in the background. Progress runs from 0 to 0.9 while the scene is prepared and
// stays at 0.9 until activation is allowed; the new scene then replaces the old one at the end
// of that frame, after which progress is 1 and isDone is true.
class AsyncOperation {
  public:
    // Where progress waits while activation is not allowed.
    static constexpr float PreparedProgress = 0.9f;

    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

  private:
    friend class SceneManager;

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool prepared_ = false;
    int step_ = 0;
};
