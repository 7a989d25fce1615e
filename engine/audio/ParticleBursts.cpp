#include "engine/audio/ParticleBursts.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Distance = 160.0f; // how far a quad flies in its lifetime
constexpr float StartSize = 48.0f;

// A small hash, so every quad of a burst gets its own fixed direction and speed.
float Spread(std::uint32_t seed, int i) {
    std::uint32_t x = seed * 747796405u + static_cast<std::uint32_t>(i) * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffffu) / 65535.0f;
}

} // namespace

void ParticleBursts::Advance(const View& root, float dt) {
    for (Burst& burst : bursts_) {
        burst.age += dt;
    }
    std::erase_if(bursts_, [](const Burst& b) { return b.age >= Lifetime; });
    // Rebuilt on every walk, so views that went are forgotten.
    std::unordered_map<std::uint64_t, int> seen;
    Visit(root, true, seen);
    plays_ = std::move(seen);
}

void ParticleBursts::Visit(const View& view, bool shown,
                           std::unordered_map<std::uint64_t, int>& seen) {
    shown = shown && view.activeSelf();
    if (view.particles) {
        const Particles& part = *view.particles;
        const auto before = plays_.find(view.serial());
        // Every view is met on every walk, so one met for the first time is new since the
        // last walk and all its plays are new.
        const int burst = before != plays_.end() ? before->second : 0;
        // Plays of a hidden emitter show nothing, then or later.
        for (int i = burst; shown && i < part.playCount; ++i) {
            bursts_.push_back(
                {view.serial(), nextSeed_++, static_cast<int>(part.frames.size()), 0.0f});
        }
        seen[view.serial()] = part.playCount;
    }
    for (int i = 0; i < view.childCount(); ++i) {
        Visit(*view.GetChild(i), shown, seen);
    }
}

std::vector<ParticleBursts::Quad> ParticleBursts::QuadsOf(const View& view) const {
    std::vector<Quad> quads;
    for (const Burst& burst : bursts_) {
        if (burst.view != view.serial()) {
            continue;
        }
        const float life = burst.age / Lifetime;
        for (int i = 0; i < QuadsPerBurst; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> *
                                (static_cast<float>(i) + Spread(burst.seed, i)) / QuadsPerBurst;
            const float reach = Distance * (0.6f + 0.4f * Spread(burst.seed, i + QuadsPerBurst));
            // Fast at first, slowing down as it fades.
            const float travelled = reach * (1.0f - (1.0f - life) * (1.0f - life));
            Quad quad;
            quad.offset = {std::cos(angle) * travelled, std::sin(angle) * travelled};
            quad.size = StartSize * (1.0f - 0.5f * life);
            quad.alpha = 1.0f - life;
            quad.frame = burst.frames > 0
                             ? std::min(static_cast<int>(life * burst.frames), burst.frames - 1)
                             : 0;
            quads.push_back(quad);
        }
    }
    return quads;
}
