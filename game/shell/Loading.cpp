/*
 * Runs two routines side by side: IntroStep plays the title pieces, and LoadStep loads the next
 * scene and fills the bar. They meet in the operation's allowSceneActivation flag, which LoadStep
 * clears when the load begins and the intro's last step sets. The "end" key restarts only the
 * intro; the load carries on untouched.
 */
#include "game/shell/Loading.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <iterator>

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
    // With isTest set, operation stays null and the intro ends without a scene switch.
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
    // The pieces must be back at the start scale and hidden before StartIntro, since IntroStep
    // only shows them and scales them up.
    for (View* piece : {human, ages, idle}) {
        piece->scale = {initalScale, initalScale};
        piece->Hide();
    }
}

void Loading::StartIntro() {
    introStep = 0;
    introRoutine = StartRoutine([this] { return IntroStep(); });
}

// The intro as one sequence: each piece waits its delay, then shows and scales in over its
// time; the finished intro waits a while more before the main scene may replace it.
RoutineStep Loading::IntroStep() {
    struct Piece {
        View* view;
        float delay;
        float time;
    };
    const Piece pieces[] = {{human, initalDelay, humanAnimationTime},
                            {ages, delayAfterHuman, agesAnimationTime},
                            {idle, delayAfterAges, idleAnimationTime}};
    const int step = introStep++;
    // Two steps belong to each piece: steps 0, 2 and 4 wait the delay of pieces 0, 1 and 2, and
    // steps 1, 3 and 5 show them. Step 6 waits WaitAfterIntro, and step 7 falls through to
    // AllowActivation and ends the routine.
    const auto piece = static_cast<std::size_t>(step / 2);
    if (piece < std::size(pieces)) {
        const Piece& next = pieces[piece];
        if (step % 2 == 0) {
            return RoutineStep::Seconds(next.delay);
        }
        if (next.view == human) {
            sound.Play();
        }
        next.view->Show();
        // The routine sleeps for as long as the tween runs, so one id is enough for StopIntro to
        // find the tween in progress.
        introTween = engine().tweens().Scale(*next.view, {1.0f, 1.0f}, next.time).id();
        return RoutineStep::Seconds(next.time);
    }
    if (piece == std::size(pieces) && step % 2 == 0) {
        return RoutineStep::Seconds(WaitAfterIntro);
    }
    AllowActivation();
    return RoutineStep::Done();
}

void Loading::StopIntro() {
    // Both have to stop: a surviving routine would share introStep with the new one, and a
    // surviving tween would go on scaling a piece that PrepareIntro has reset.
    CancelInvoke(introRoutine);
    engine().tweens().Kill(introTween);
}

void Loading::AllowActivation() {
    if (operation != nullptr) {
        operation->allowSceneActivation = true;
    }
}

RoutineStep Loading::LoadStep() {
    if (operation == nullptr) {
        operation = engine().scenes().LoadSceneAsync(nextScene);
        // Without an operation there is nothing to wait for, so the routine ends and the bar stays
        // as it is.
        if (operation == nullptr) {
            return RoutineStep::Done();
        }
        operation->allowSceneActivation = false;
    }
    if (operation->isDone()) {
        return RoutineStep::Done();
    }
    const float progress =
        std::clamp(operation->progress() / AsyncOperation::PreparedProgress, 0.0f, 1.0f);
    if (isLoadingFillActive) {
        loading->image->fillAmount = progress;
    }
    return RoutineStep::NextFrame();
}
