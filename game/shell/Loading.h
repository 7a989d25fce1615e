#pragma once

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Component.h"
#include "game/shell/Sound.h"

#include <memory>
#include <string>

class View;

// The start-up scene's one component: it shows the version, plays the intro (three title
// pieces scale in one after another, with a sound) and loads the main scene meanwhile, which
// may replace this scene only once the intro has played to its end.
class Loading : public Component {
  public:
    View* loading = nullptr; // the fill bar: an image whose fill shows the load's progress
    View* human = nullptr;
    View* ages = nullptr;
    View* idle = nullptr;
    View* versionText = nullptr;
    float initalScale = 0.0f;
    float humanAnimationTime = 0.0f;
    float agesAnimationTime = 0.0f;
    float idleAnimationTime = 0.0f;
    float delayAfterHuman = 0.0f;
    float delayAfterAges = 0.0f;
    float initalDelay = 0.0f;
    bool isLoadingFillActive = true;
    bool isTest = false;   // the intro alone, no load
    std::string nextScene; // what the intro loads
    Sound sound;

    // The least time from the first frame to the switch: every delay and animation, plus the
    // second the finished intro waits.
    float IntroLength() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    void PrepareIntro();
    void StartIntro();
    RoutineStep IntroStep();
    void AllowActivation();
    RoutineStep LoadStep();
    void StopIntro();

    std::shared_ptr<AsyncOperation> operation;
    int introRoutine = 0;
    int introStep = 0;  // the next step of the intro's sequence
    int introTween = 0; // the running scale tween of the intro
};
