#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/core/Utilities.h"

class FileSystem;
class GameController;
class View;

// The player's way of writing big numbers, saved by the store: letter suffixes (the default)
// or powers of ten. It sets the notation every abbreviation uses as soon as the store has
// loaded, before any number is shown, and tells the screens to redraw their numbers when the
// player switches.
class Notation : public Component {
  public:
    struct Deps {
        FileSystem& store;
    };

    explicit Notation(Deps deps);

    // The settings switch: letters to scientific and back.
    void NotationButton();
    NumberNotation notation() const { return _notation; }
    void notation(NumberNotation value);

    // The switch's label, kept showing a sample number in the notation in use.
    void ShowSampleOn(View& label);
    // What each letter suffix stands for, as powers of ten ("K = 10³   M = 10⁶ ..."),
    // `perLine` to a line: several differ by case only.
    static std::string SuffixLegend(int perLine);

    // The producers, which redraw their numbers at each switch; made after the notation.
    void RedrawProducersOf(GameController& controller) { producers = &controller; }

    // Raised after each switch, once the store holds the new notation and the producers have
    // redrawn.
    Event<Notation> OnNotationChange;

  protected:
    void Awake() override;

  private:
    void ShowSample();

    Deps deps;
    View* sample = nullptr;
    GameController* producers = nullptr;
    NumberNotation _notation = NumberNotation::Letters;
};
