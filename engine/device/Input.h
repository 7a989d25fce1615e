#pragma once

#include "engine/ui/Vec2.h"

#include <string>
#include <string_view>
#include <vector>

// Input of one frame. The backend queues what arrived since the last frame; the engine makes it
// the frame's input when the frame begins, and the game reads it during that frame only.
// Pointer points are in reference screen pixels (1080 x 1920), y down. Keys are named in lower
// case: letters and digits as themselves, and "end", "escape", "space", "return", ...
class Input {
  public:
    struct Pointer {
        enum class Kind { Press, Move, Release, Wheel };
        Kind kind;
        Vec2 point;
        float wheel = 0.0f; // reference pixels towards the end of the list under point
    };

    // Backend side.
    void PointerPress(Vec2 point) { queued_.push_back({Pointer::Kind::Press, point}); }
    void PointerMove(Vec2 point) { queued_.push_back({Pointer::Kind::Move, point}); }
    void PointerRelease(Vec2 point) { queued_.push_back({Pointer::Kind::Release, point}); }
    void PointerWheel(Vec2 point, float dy) {
        queued_.push_back({Pointer::Kind::Wheel, point, dy});
    }
    void KeyUp(std::string_view name);

    // Game side: this frame's input.
    bool GetKeyUp(std::string_view name) const;
    const std::vector<Pointer>& pointers() const { return pointers_; }

    // Engine side.
    void BeginFrame();
    void EndFrame();

  private:
    std::vector<Pointer> queued_;
    std::vector<std::string> queuedKeys_;
    std::vector<Pointer> pointers_;
    std::vector<std::string> keysUp_;
};
