#pragma once

#include "engine/ui/Vec2.h"

#include <cstdint>
#include <vector>

class View;

// What the views' particle systems show: each Play of a view's Particles part starts a burst,
// a few quads that fly out from the view's centre and fade over Lifetime seconds. The renderer
// asks for the quads of a view while it draws it.
class ParticleBursts {
  public:
    static constexpr float Lifetime = 0.8f;
    static constexpr int QuadsPerBurst = 8;

    struct Quad {
        Vec2 offset;     // from the view's centre, reference pixels, y up
        float size = 0;  // side, reference pixels
        float alpha = 1; // 0..1
        int frame = 0;   // index into the part's frames (0 when it has none)
    };

    // Starts bursts for new plays in the tree and ages the live ones. The plays of a hidden
    // emitter show nothing, then or once it is shown.
    void Advance(View& root, float dt);
    std::vector<Quad> QuadsOf(const View& view) const;
    int burstCount() const { return static_cast<int>(bursts_.size()); }

  private:
    struct Burst {
        std::uint64_t view;
        std::uint32_t seed;
        int frames;
        float age;
    };

    void Visit(View& view, bool shown);

    std::uint64_t playsWalked_ = 0; // Particles::playsAnywhere at the last walk
    std::vector<Burst> bursts_;
    std::uint32_t nextSeed_ = 1;
};
