#pragma once

#include "engine/ads/LocalAdService.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ParticleBursts.h"
#include "engine/device/Clock.h"
#include "engine/device/DebugText.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/device/Log.h"
#include "engine/device/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/EngineOptions.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerRouter.h"

#include <cstdint>
#include <string>

class View;

// The platform under the game, one per run; the backend (window or headless) drives it:
//
//   Engine engine(options);
//   engine.scenes().Register("Loading", build);  engine.scenes().LoadScene("Loading");
//   each frame:  engine.input().PointerPress(p) ...;  engine.Frame(dt);  draw engine.root(),
//                engine.particles() and engine.debugText()
//   engine.Pause(true) / Pause(false) around the background;  engine.Quit() at the end.
//
// One frame, in this order: input (clicks run their listeners, Escape closes the top-most
// Dismissable layer; dragged, coasting and gliding lists move), Starts of new components,
// Updates, the scheduler, tweens (and particle bursts), the scene change asked for, and the
// end-of-frame removal of destroyed views and components. Drawing is the backend's, after.
class Engine {
  public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run, for code outside components.
    static Engine& Current();
    static bool HasCurrent();

    void Frame(float dt);
    // Background (true) and back (false): OnApplicationPause of every component.
    void Pause(bool paused);
    // OnApplicationQuit of every component, then the scenes go. Frame does nothing after.
    void Quit();
    bool hasQuit() const { return quit_; }

    // The scene to draw; nullptr before the first load.
    View* root() const;

    // Seconds of game time until the engine's own next work: 0 while something moves (a
    // tween, a particle burst, a list in motion or held, a routine waiting for the next
    // frame), else until the next timer or delayed call; infinity when none waits. Components'
    // Updates are not counted: a backend that waits still runs a frame now and then.
    double SecondsToNextWork() const;

    // Seconds of frames so far, and their count.
    double time() const { return time_; }
    std::int64_t frameCount() const { return frame_; }

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    DeviceInfo& device() { return device_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    DebugText& debugText() { return debugText_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    AudioMixer& audio() { return audio_; }
    ParticleBursts& particles() { return particles_; }
    Localization& localization() { return localization_; }
    // The advertising service of this build; its adverts show over the scene being played.
    LocalAdService& ads() { return ads_; }
    SceneManager& scenes() { return scenes_; }
    // Clicks, drags and the lists in motion; BringIntoView for what should show.
    PointerRouter& pointer() { return pointer_; }
    const std::string& dataDir() const { return dataDir_; }

  private:
    void RouteInput();
    void SweepDestroyed();

    Clock clock_;
    Random random_;
    DeviceInfo device_;
    Log log_;
    Input input_;
    DebugText debugText_;
    Scheduler scheduler_;
    Tweens tweens_;
    AudioMixer audio_;
    ParticleBursts particles_;
    Localization localization_;
    PointerRouter pointer_;
    std::string dataDir_;
    // After the scheduler it runs on, before the components that listen to it.
    LocalAdService ads_;
    // Last, so components go before the services they use.
    SceneManager scenes_;
    double time_ = 0.0;
    std::int64_t frame_ = 0;
    bool quit_ = false;
};
