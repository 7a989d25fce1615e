/*
 * Shows one-time hints one at a time: while one is up, Update just counts it down, and otherwise
 * it looks for the first unshown hint whose condition holds. Shown hints are bits of one saved
 * number.
 */
#include "game/shell/Hints.h"

#include "engine/ui/View.h"
#include "game/save/FileSystem.h"

#include <algorithm>
#include <utility>

Hints::Hints(Deps deps, Views views, std::vector<Entry> hints)
    : deps(std::move(deps)), views(std::move(views)), hints(std::move(hints)) {}

bool Hints::WasShown(std::size_t i) const {
    return (deps.store.hintsShown() >> i & 1) != 0;
}

bool Hints::Held() const {
    return deps.tutorialRunning() ||
           std::any_of(views.holders.begin(), views.holders.end(),
                       [](const View* layer) { return layer->activeInHierarchy(); });
}

// Held keeps a new hint from starting but does not cut short one already up. When several are
// reached together the earliest entry wins, and the next can start no sooner than the following
// frame.
void Hints::Update(float dt) {
    if (_showing >= 0) {
        left -= dt;
        if (left <= 0.0f) {
            HideShowing();
        }
        return;
    }
    if (Held()) {
        return;
    }
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (!WasShown(i) && hints[i].reached()) {
            Show(i);
            return;
        }
    }
}

void Hints::Show(std::size_t i) {
    // Saved as it shows: a hint cut short by a quit has still been seen.
    deps.store.hintsShown(deps.store.hintsShown() | 1 << i);
    deps.store.Commit();
    hints[i].view->Show();
    hints[i].view->SetAsLastSibling();
    _showing = static_cast<int>(i);
    left = ShowSeconds;
}

void Hints::HideShowing() {
    hints[static_cast<std::size_t>(_showing)].view->Hide();
    _showing = -1;
}
