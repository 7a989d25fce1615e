/*
 * Switches how big numbers are written between letters and scientific form, keeping the choice in
 * the store and in Utilities, which does the formatting. It also writes the settings' sample
 * number and the legend of suffixes.
 */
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

// Utilities must have the new notation before the sample and the producers are redrawn, or they
// would be written in the old one. Listeners come last, once the choice is committed.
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

namespace {

// The digits are strings because each takes several bytes in UTF-8. The number must not be
// negative, as a minus sign would index outside the table; 12 gives "¹²".
std::string Superscript(int number) {
    static const char* const digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text;
    for (const char digit : std::to_string(number)) {
        text += digits[digit - '0'];
    }
    return text;
}

} // namespace

std::string Notation::SuffixLegend(int perLine) {
    std::string legend;
    int shown = 0;
    for (const auto& [rung, suffix] : Utilities::Abbrevation::abbrevations) {
        if (suffix.empty()) {
            continue;
        }
        // Counts only the suffixes written, so skipped rungs leave no gaps: with perLine 3, the
        // fourth entry starts a new line. perLine must not be zero.
        legend += shown == 0 ? "" : shown % perLine == 0 ? "\n" : "   ";
        // A rung is a power of ten two short of the one its suffix stands for.
        legend += suffix + " = 10" + Superscript(rung + 2);
        ++shown;
    }
    return legend;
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
