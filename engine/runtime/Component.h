#pragma once

#include "engine/runtime/RoutineStep.h"

#include <functional>

class Engine;
class Scheduler;

// The base of everything that lives in a scene and takes part in the frame. The engine calls
// the life cycle; a subclass overrides what it needs and never calls its base:
//
//   Awake()                   once, inside the call that creates the component (Scene::Add)
//   OnEnable()                right after Awake, and on SetEnabled(true) after a disable
//   Start()                   once, in the first frame after creation, before the first
//                             Update; all Starts of a frame run before its Updates
//   Update(dt)                every frame while enabled, in creation order
//   OnDisable()               on SetEnabled(false), and on Destroy or scene end if enabled
//   OnApplicationPause(bool)  true when the app goes to the background, false on return
//   OnApplicationQuit()       once, when the app quits, before any component is destroyed
//   ~Component()              at the end of the frame of Destroy(), or when its scene ends
//
// A destroyed component gets no further calls and its timers and routines are cancelled at
// once. Game components that publish a static `instance` clear it in their own destructor.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Removes the component at the end of the frame.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    // Keeps the component (not its views) when its scene is replaced. Removing a duplicate
    // made by a later load is the component's own business: check `instance`, then Destroy.
    void DontDestroyOnSceneChange() { persistent_ = true; }
    bool persistent() const { return persistent_; }

    Engine& engine() const { return *engine_; }

    // Timers and routines that die with this component; ids are the scheduler's.
    int Invoke(std::function<void()> callback, double delay);
    int InvokeRepeating(std::function<void()> callback, double firstDelay, double period);
    int StartRoutine(Routine routine);
    void CancelInvoke(int id);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class ComponentList;

    // Calls OnEnable or OnDisable when being awake, enabled and not destroyed changes.
    void SyncActive();

    Engine* engine_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool active_ = false; // OnEnable has run, OnDisable not since
    bool started_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};
