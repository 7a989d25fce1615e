#pragma once

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Component.h"

#include <memory>
#include <string>

class View;

// The "Reincarnate" scene's one component: loads the main scene again in the background and
// fills its bar with the load's progress. The scene stays up for at least a second, filling
// its bar no faster than that, so the player sees the new start coming rather than a flash.
class ReincarnationLoading : public Component {
  public:
    // An asynchronous load holds at this progress until it activates: the bar is full there.
    static constexpr float FullProgress = AsyncOperation::PreparedProgress;
    static constexpr float MinShowSeconds = 1.0f;

    // `loading` is an image whose fill shows the progress; mainScene the scene it loads.
    ReincarnationLoading(View& loading, std::string mainScene);

    // The fill for a load's progress: full from FullProgress on.
    static float BarFill(float progress);
    // What the bar shows: the load's fill, no further than the time shown allows.
    static float ShownFill(float progress, float shownSeconds);

  protected:
    void Start() override;

  private:
    RoutineStep LoadStep();

    View& loading;
    const std::string mainScene;
    std::shared_ptr<AsyncOperation> operation;
    double started = 0.0;
};
