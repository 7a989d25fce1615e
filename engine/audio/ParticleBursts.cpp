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

void ParticleBursts::Advance(View& root, float dt) {
    for (Burst& burst : bursts_) {
        burst.age += dt;
    }
    std::erase_if(bursts_, [](const Burst& b) { return b.age >= Lifetime; });
    // Most frames play nothing, and then the walk, the costliest part of a frame, is skipped.
    if (playsWalked_ != Particles::playsAnywhere) {
        playsWalked_ = Particles::playsAnywhere;
        Visit(root, true);
    }
}

void ParticleBursts::Visit(View& view, bool shown) {
    shown = shown && view.activeSelf();
    if (view.particles) {
        Particles& part = *view.particles;
        // Plays of a hidden emitter show nothing, then or later.
        for (; part.playsTaken < part.playCount; ++part.playsTaken) {
            if (shown) {
                bursts_.push_back(
                    {view.serial(), nextSeed_++, static_cast<int>(part.frames.size()), 0.0f});
            }
        }
    }
    for (int i = 0; i < view.childCount(); ++i) {
        Visit(*view.GetChild(i), shown);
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
