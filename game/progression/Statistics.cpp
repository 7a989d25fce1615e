/*
 * Keeps the player's counts as doubles in the store's statistics list and shows them on a page.
 * Events feed it: the subscriptions made in Start add products and bank changes add gold, while
 * Update adds the time and notes the ages reached. Add raises a run entry together with the total
 * behind it, and a higher prestige found in Awake begins a new run by zeroing the run entries. At
 * and Get throw on an entry past the list's end, so Awake sizes the list before using it.
 */
#include "game/progression/Statistics.h"

#include "engine/i18n/Localization.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/core/Utilities.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <utility>

namespace {

// Big numbers are counted as doubles; past their range the count stays at the largest.
double Plus(double total, double amount) {
    const double sum = total + amount;
    // Infinity fails this test and so does NaN, so both come back as DBL_MAX.
    return sum <= DBL_MAX ? sum : DBL_MAX;
}

double ToDouble(const GeneralMath& value) {
    return value / GeneralMath::DoubleToGM(1.0);
}

} // namespace

Statistics::Statistics(Deps deps, Views views, int ageCount)
    : deps(deps), views(std::move(views)), _ageCount(ageCount) {}

void Statistics::Awake() {
    views.panel->Hide();
    std::vector<double>& saved = deps.store.statistics;
    // Keeps the saved values and gives added ages a zero; with fewer ages than were saved, the
    // surplus is cut.
    saved.resize(static_cast<std::size_t>(FirstBestAge + _ageCount), 0.0);
    StartRunIfReincarnated();
    // Starts from the saved age, so ages reached in an earlier session are not timed again.
    reachedAge = deps.store.lastActiveAge();
    lastGold = deps.bank.gold();
    bankChange = deps.bank.OnBankChange.Subscribe([this] {
        const int gold = deps.bank.gold();
        if (gold > lastGold) {
            Add(GoldRun, gold - lastGold);
        }
        // Follows falls as well as rises: gold going from 100 to 40 to 70 counts 30 as made.
        lastGold = gold;
    });
}

void Statistics::Start() {
    const auto count = [this](const GeneralMath& amount) { Add(ProductRun, ToDouble(amount)); };
    for (int i = 0; i < deps.controller.mineLength(); ++i) {
        produced.push_back(deps.controller.mine(i)->OnProduced.Subscribe(count));
    }
    for (const AgeInfo& age : deps.controller.ageInfos()) {
        for (AgeItem* item : age.ageItems) {
            produced.push_back(item->OnProduced.Subscribe(count));
        }
    }
}

void Statistics::StartRunIfReincarnated() {
    const int prestige = deps.store.prestige();
    if (prestige <= At(RunPrestige)) {
        return;
    }
    // Must come before RunPrestige is overwritten: a step from 2 to 5 adds three reincarnations.
    At(Reincarnations) = Plus(At(Reincarnations), prestige - At(RunPrestige));
    At(RunPrestige) = prestige;
    for (const int run : {TapsRun, SecondsRun, ProductRun, GoldRun}) {
        At(run) = 0.0;
    }
}

void Statistics::Update(float dt) {
    Add(SecondsRun, dt);
    NoteAgesReached();
    if (views.panel->activeSelf()) {
        Show();
    }
}

void Statistics::Open() {
    views.panel->Show();
    Show();
}

void Statistics::Close() {
    views.panel->Hide();
}

void Statistics::Show() {
    const std::string& dayMark = engine().localization().Get("d");
    const auto time = [&dayMark](double seconds) {
        return Utilities::FormatTimeAway(seconds, dayMark);
    };
    const auto count = [](double amount) {
        return Utilities::AbbreviateCount(GeneralMath::DoubleToGM(amount));
    };
    const int runs[] = {TapsRun, SecondsRun, ProductRun, GoldRun};
    // The totals are read at the same index, so views.alls must be at least as long as views.runs.
    for (std::size_t i = 0; i < views.runs.size() && i < std::size(runs); ++i) {
        const bool isTime = runs[i] == SecondsRun;
        views.runs[i]->AddText().text = isTime ? time(Get(runs[i])) : count(Get(runs[i]));
        views.alls[i]->AddText().text = isTime ? time(Get(runs[i] + 1)) : count(Get(runs[i] + 1));
    }
    views.reincarnations->AddText().text = count(Get(Reincarnations));
    for (int age = 0; age < _ageCount && age < static_cast<int>(views.ageTimes.size()); ++age) {
        const double best = BestTimeTo(age);
        views.ageTimes[static_cast<std::size_t>(age)]->AddText().text =
            best > 0.0 ? time(best) : "\u2013";
    }
}

void Statistics::NoteAgesReached() {
    const int reached = std::min(deps.store.lastActiveAge(), _ageCount - 1);
    // A jump over several ages times them alike: going from 0 to 2 writes the same seconds for
    // ages 1 and 2.
    for (; reachedAge < reached; ++reachedAge) {
        double& best = At(FirstBestAge + reachedAge + 1);
        const double now = At(SecondsRun);
        best = best > 0.0 ? std::min(best, now) : now;
    }
}

void Statistics::Tap() {
    Add(TapsRun, 1.0);
}

// Every "this run" entry is followed by its "in all".
void Statistics::Add(int run, double amount) {
    At(run) = Plus(At(run), amount);
    At(run + 1) = Plus(At(run + 1), amount);
}

double& Statistics::At(int entry) {
    return deps.store.statistics.at(static_cast<std::size_t>(entry));
}

double Statistics::Get(int entry) const {
    return deps.store.statistics.at(static_cast<std::size_t>(entry));
}

double Statistics::BestTimeTo(int age) const {
    return Get(FirstBestAge + age);
}
