#pragma once

#include <functional>

class SoundPlayer;
class Tweens;
class View;

// A press that does nothing (not enough product or gold) says so: the control gives a short
// shake and the "refused" sound plays.
void ShowRefusal(Tweens& tweens, SoundPlayer& sounds, View& control);
// Shows the refusal whenever the button is pressed while it is not interactable.
void RefuseWhenLocked(Tweens& tweens, SoundPlayer& sounds, View& button);
// For a control that stays pressable: shows the refusal after a press when `refused` says the
// press bought nothing.
void RefuseWhen(Tweens& tweens, SoundPlayer& sounds, View& button, std::function<bool()> refused);
