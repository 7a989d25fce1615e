#include "game/economy/MineEffects.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"
#include "game/content/MineData.h"
#include "game/content/MineEffectSettings.h"
#include "game/core/Utilities.h"

#include <algorithm>

namespace {

// How far and how long the floating tap text rises while it fades: from the middle of the
// tap control to its top edge, over the picture and clear of the level tag below.
constexpr float FloatingRise = 110.0f;
constexpr float FloatingTime = 0.8f;
// The tick badge stays up this long after its rise.
constexpr float AutoBadgeHang = 0.5f;

} // namespace

MineEffects::MineEffects(Deps deps, const MineViews& views, const MineEffectSettings& settings,
                         const MineData& data)
    : tweens(deps.tweens), sounds(deps.sounds), owner(deps.owner), views(views), settings(settings),
      data(data) {}

void MineEffects::Create() {
    View& burst = MakeParticles(data.particleIndex, "tapBurst");
    if (!data.particleIcon.empty()) {
        Particles& particles = *burst.particles;
        if (particles.frames.empty()) {
            particles.frames.push_back(data.particleIcon);
        } else {
            particles.frames.front() = data.particleIcon;
        }
    }
    tapBurst_ = &burst;

    View& text =
        MakeParticles(static_cast<int>(settings.particleTemplates.size()) - 1, "floatingText");
    text.particles->material = data.textParticleMaterial;
    floatingText_ = &text;
    // The label rides with the floating text and shows only while a tap's text rises.
    views.textParticleText->SetParent(text);
    views.textParticleText->SetPosition({});
    views.textParticleText->AddPanelGroup().alpha = 0.0f;
}

View& MineEffects::MakeParticles(int templateIndex, const std::string& name) {
    const ParticleTemplateData& source =
        settings.particleTemplates.at(static_cast<std::size_t>(templateIndex));
    // From the tap control, where the player presses.
    View& view = views.click->CreateChild(name);
    view.SetAnchor({0.5f, 0.5f}).SetPosition({});
    Particles& particles = view.AddParticles();
    particles.frames = source.frames;
    particles.material = source.material;
    return view;
}

void MineEffects::PlayTap() {
    tapBurst_->particles->Play();
    floatingText_->particles->Play();

    View& text = *views.textParticleText;
    tweens.Kill(floatingTween);
    tweens.Kill(floatingFadeTween);
    text.SetPosition({});
    text.panelGroup->alpha = 1.0f; // made by Create
    floatingTween = tweens.MoveY(text, FloatingRise, FloatingTime).SetEase(EaseOutQuad).id();
    floatingFadeTween = tweens.Alpha(text, 0.0f, FloatingTime).SetEase(EaseInQuad).id();
}

void MineEffects::IconAnimation(float multiplier) {
    tweens.Kill(iconTween);
    iconTween =
        Utilities::AnimateWithFrames(tweens, *views.icon, data.animationData, multiplier, false)
            .OnComplete([this] {
                if (data.animationData.isLoop) {
                    IconAnimation(1.0f);
                }
            })
            .id();
}

void MineEffects::DoubledAnimation() {
    sounds.Play("doubled_sound");
    if (isDoubledAnimPlaying) {
        return;
    }
    isDoubledAnimPlaying = true;
    View& badge = *views.doubledAnim;
    const float y = badge.rect.anchoredPosition.y;
    const float time = settings.doubledAnimTime;
    // Up, hang, back down: one sequence of tweens, the way back delayed by the way up and
    // the hang.
    const float back = time + settings.doubledAnimHangTime;
    tweens.Scale(badge, {1.0f, 1.0f}, time);
    tweens.MoveY(badge, y + settings.doubledAnimValue, time);
    tweens.Scale(badge, {0.0f, 0.0f}, time).SetDelay(back);
    tweens.MoveY(badge, y, time).SetDelay(back).OnComplete([this] {
        isDoubledAnimPlaying = false;
    });
}

void MineEffects::PrepareAutoBadge() {
    views.autoAnimIcon->AddImage().picture = data.icon;
    autoBadgeRest = views.autoProductionAnim->rect.anchoredPosition;
}

void MineEffects::AutoProductionAnim() {
    View& badge = *views.autoProductionAnim;
    tweens.Kill(autoRiseTween);
    owner.CancelInvoke(autoHideCall);
    badge.SetPosition(autoBadgeRest);
    badge.Show();
    autoRiseTween =
        tweens.MoveY(badge, autoBadgeRest.y + settings.autoAnimValue, settings.autoAnimTime).id();
    // The badge is part of the mine's row, which outlives the mine's timers.
    autoHideCall = owner.Invoke([&badge] { badge.Hide(); }, settings.autoAnimTime + AutoBadgeHang);
}

int MineEffects::Threshold(const std::vector<int>& levelUpMultipliers, int k) {
    const int count = static_cast<int>(levelUpMultipliers.size());
    if (k < count) {
        return levelUpMultipliers[static_cast<std::size_t>(k)];
    }
    return (k - count + 2) * levelUpMultipliers.back();
}

void MineEffects::UpdateSlider(const std::vector<int>& levelUpMultipliers, int k, int t) {
    const int count = static_cast<int>(levelUpMultipliers.size());
    const int next = Threshold(levelUpMultipliers, k);
    int bottom = 0;
    if (k > 0 && k <= count) {
        bottom = levelUpMultipliers[static_cast<std::size_t>(k - 1)];
    } else if (k > count) {
        bottom = next / 2;
    }
    views.nextLevel->AddText().text = std::to_string(next);
    const float fill = static_cast<float>(t - bottom) / static_cast<float>(next - bottom);
    views.fill->AddImage().fillAmount = std::clamp(fill, 0.0f, 1.0f);
}
