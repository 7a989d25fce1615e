#include "game/shell/Notation.h"

#include "engine/ui/View.h"
#include "game/economy/GameController.h"
#include "game/save/FileSystem.h"

Notation::Notation(Deps deps) : deps(deps) {}

void Notation::Awake() {
    // An unknown saved number reads as the default.
    _notation = deps.store.notation() == static_cast<int>(NumberNotation::Scientific)
                    ? NumberNotation::Scientific
                    : NumberNotation::Letters;
    Utilities::notation(_notation);
}

void Notation::NotationButton() {
    notation(_notation == NumberNotation::Letters ? NumberNotation::Scientific
                                                  : NumberNotation::Letters);
}

void Notation::notation(NumberNotation value) {
    if (value == _notation) {
        return;
    }
    _notation = value;
    Utilities::notation(value);
    deps.store.notation(static_cast<int>(value));
    deps.store.Commit();
    ShowSample();
    if (producers != nullptr) {
        producers->ShowNumbers();
    }
    OnNotationChange.Invoke();
}

void Notation::ShowSampleOn(View& label) {
    sample = &label;
    ShowSample();
}

void Notation::ShowSample() {
    if (sample != nullptr) {
        sample->AddText().text = Utilities::Abbreviate(GeneralMath(1.23, 4));
    }
}
