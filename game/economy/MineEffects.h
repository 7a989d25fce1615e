#pragma once

#include "engine/ui/Vec2.h"
#include "game/economy/MineViews.h"

#include <string>
#include <vector>

class Component;
class SoundPlayer;
class Tweens;
class View;
struct MineData;
struct MineEffectSettings;

// What a mine shows and plays besides its numbers: the tap burst and floating text, the icon's
// frame animation, the doubling badge, the badge of each automatic tick and the slider towards
// the next doubling. None of it touches the economy.
class MineEffects {
  public:
    struct Deps {
        Tweens& tweens;
        SoundPlayer& sounds;
        // The mine: the effects' delayed steps are its timers, cancelled with it.
        Component& owner;
    };

    MineEffects(Deps deps, const MineViews& views, const MineEffectSettings& settings,
                const MineData& data);

    // Makes the tap burst and the floating text under the row.
    void Create();
    void PlayTap();
    void IconAnimation(float multiplier);
    // Plays "doubled_sound" on every call; shows the badge unless it is already up.
    void DoubledAnimation();
    // Puts the mine's icon on the tick badge and remembers where the badge rests.
    void PrepareAutoBadge();
    void AutoProductionAnim();
    // k is the number of thresholds passed, t the total level.
    void UpdateSlider(const std::vector<int>& levelUpMultipliers, int k, int t);

    // The k-th level (from 0) at which the yield doubles: the table, then every further
    // multiple of its last entry.
    static int Threshold(const std::vector<int>& levelUpMultipliers, int k);

    bool isDoubledAnimPlaying = false;
    View* tapBurst() const { return tapBurst_; }
    View* floatingText() const { return floatingText_; }

  private:
    View& MakeParticles(int templateIndex, const std::string& name);

    Tweens& tweens;
    SoundPlayer& sounds;
    Component& owner;
    MineViews views;
    const MineEffectSettings& settings;
    const MineData& data;
    View* tapBurst_ = nullptr;
    View* floatingText_ = nullptr;
    int iconTween = 0;
    Vec2 autoBadgeRest;
    // The running rise of the tick badge and its pending hide, so a new tick starts clean.
    int autoRiseTween = 0;
    int autoHideCall = 0;
    int floatingTween = 0;
    int floatingFadeTween = 0;
};
