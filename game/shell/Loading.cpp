#include "game/shell/Loading.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

#include <algorithm>

namespace {

constexpr float WaitAfterIntro = 1.0f;

} // namespace

float Loading::IntroLength() const {
    return initalDelay + humanAnimationTime + delayAfterHuman + agesAnimationTime + delayAfterAges +
           idleAnimationTime + WaitAfterIntro;
}

void Loading::Awake() {
    versionText->text->text = std::string("version ") + DeviceInfo::version();
    PrepareIntro();
    loading->SetActive(isLoadingFillActive);
}

void Loading::Start() {
    sound.AddSource(std::make_shared<AudioSource>(engine().audio()));
    StartIntro();
    if (!isTest) {
        StartRoutine([this] { return LoadStep(); });
    }
}

void Loading::Update(float) {
    if (engine().input().GetKeyUp("end")) {
        // A replay starts the intro over: what the last one still had pending would otherwise
        // show pieces out of turn.
        StopIntro();
        PrepareIntro();
        StartIntro();
    }
}

void Loading::PrepareIntro() {
    for (View* piece : {human, ages, idle}) {
        piece->scale = {initalScale, initalScale};
        piece->Hide();
    }
}

void Loading::StartIntro() {
    ScaleIn(human, initalDelay, humanAnimationTime, [this] {
        ScaleIn(ages, delayAfterHuman, agesAnimationTime, [this] {
            ScaleIn(idle, delayAfterAges, idleAnimationTime,
                    [this] { introCall = Invoke([this] { AllowActivation(); }, WaitAfterIntro); });
        });
    });
}

void Loading::ScaleIn(View* piece, float delay, float time, std::function<void()> next) {
    const bool first = piece == human;
    introCall = Invoke(
        [this, piece, time, first, next = std::move(next)] {
            if (first) {
                sound.Play();
            }
            piece->Show();
            introTween = engine().tweens().Scale(*piece, {1.0f, 1.0f}, time).OnComplete(next).id();
        },
        delay);
}

void Loading::StopIntro() {
    CancelInvoke(introCall);
    engine().tweens().Kill(introTween);
}

void Loading::AllowActivation() {
    if (operation != nullptr) {
        operation->allowSceneActivation = true;
    }
}

RoutineStep Loading::LoadStep() {
    if (operation == nullptr) {
        operation = engine().scenes().LoadSceneAsync("MainScene");
        if (operation == nullptr) {
            return RoutineStep::Done();
        }
        operation->allowSceneActivation = false;
    }
    if (operation->isDone()) {
        return RoutineStep::Done();
    }
    const float progress = std::clamp(operation->progress() / AsyncOperation::PreparedProgress, 0.0f, 1.0f);
    if (isLoadingFillActive) {
        loading->image->fillAmount = progress;
    }
    return RoutineStep::NextFrame();
}
