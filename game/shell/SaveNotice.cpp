/*
 * Mirrors the store's current problem in the notice, once in Awake and again on each change the
 * store reports.
 */
#include "game/shell/SaveNotice.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/save/FileSystem.h"

SaveNotice::SaveNotice(Deps deps, Views views) : deps(deps), views(views) {}

void SaveNotice::Awake() {
    // The store loaded before this was made: a file kept aside then is shown at once.
    problemChange = deps.store.OnProblemChange.Subscribe([this] { Refresh(); });
    // Closing hides the view but leaves the problem in the store, so a later change can show it
    // again.
    views.closeButton->AddButton().AddListener([this] { views.notice->Hide(); });
    Refresh();
}

void SaveNotice::Refresh() {
    const auto& problem = deps.store.problem();
    views.notice->SetActive(problem.has_value());
    if (!problem) {
        return;
    }
    // Any other kind gets the kept-aside title, so exactly one title is active.
    const bool failed = problem->kind == FileSystem::Problem::Kind::SaveFailed;
    views.saveFailedTitle->SetActive(failed);
    views.keptAsideTitle->SetActive(!failed);
    views.detailText->text->text = problem->detail;
}
