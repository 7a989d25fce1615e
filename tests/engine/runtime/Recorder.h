/*
 * Provides a component whose journal entries let the runtime tests check which life cycle calls
 * were made and in what order, and subclasses add entries of their own through Note.
 */
#pragma once

#include "engine/runtime/Component.h"

#include <string>
#include <vector>

// A component that writes each life cycle call into a shared journal as "name:Call".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    ~Recorder() override { Note("Destroyed"); }

    void Note(const std::string& what) { journal_.push_back(name_ + ":" + what); }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    // Written to even from the destructor, so the journal must outlive each component that holds
    // it.
    std::vector<std::string>& journal_;
    std::string name_;
};
