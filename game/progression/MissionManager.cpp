/*
 * Runs the missions of one prestige level, from the saved lists to the final screen. Awake takes
 * the level from the store and builds a row for each saved active mission, then Refill tops the
 * rows up. Start schedules CheckItems, through which rows find their targets met. A paid row calls
 * back into Collect, which moves its id from the active to the completed list and lets the next
 * mission in. The next id is computed from the number completed plus the number shown, so the two
 * lists and _spawned must change together.
 */
#include "game/progression/MissionManager.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/core/Utilities.h"
#include "game/progression/MissionWords.h"
#include "game/save/FileSystem.h"

#include <algorithm>

MissionManager* MissionManager::instance = nullptr;

MissionManager::MissionManager(Deps deps, Views views, Pictures pictures,
                               const std::vector<Missions>& missions)
    : deps(std::move(deps)), views(std::move(views)), pictures(std::move(pictures)),
      missions(missions) {}

MissionManager::~MissionManager() {
    // Destroying a replaced manager must leave the pointer to its successor intact.
    if (instance == this) {
        instance = nullptr;
    }
}

void MissionManager::Awake() {
    _isReincarnationActive = false;
    _missionItems.clear();
    // The level has to be set before InstantiateMissions, which selects the mission list by it.
    prestige(deps.store.prestige());
    instance = this;
    InstantiateMissions();
}

void MissionManager::Start() {
    InvokeRepeating([this] { CheckItems(); }, FirstCheckDelay, CheckPeriod);
}

void MissionManager::prestige(int value) {
    if (value != _prestige) {
        _prestige = value;
    }
}

const std::vector<MissionData>& MissionManager::Datas() const {
    // There is no range check here. InstantiateMissions returns before its first use when the
    // level has no list.
    return missions[static_cast<std::size_t>(_prestige)].datas;
}

void MissionManager::InstantiateMissions() {
    activeMissions = &deps.store.activeMissions;
    completedMissions = &deps.store.completedMissions;
    _maxActiveMission = deps.store.content.maxActiveMission;
    if (_prestige < 0 || _prestige >= static_cast<int>(missions.size())) {
        ShowAllDone();
        return;
    }
    const std::vector<MissionData>& datas = Datas();
    // Has to precede the loop, which uses saved ids as positions: id 12 in a level of ten missions
    // would read past the end.
    DropUnknownActiveIds(datas.size());
    const std::size_t shown = std::min(datas.size(), activeMissions->size());
    for (std::size_t i = 0; i < shown; ++i) {
        InstantiateItem(datas[static_cast<std::size_t>((*activeMissions)[i])]);
        ++_spawned;
    }
    Refill();
    // Saves the result of both the dropping and the refilling.
    deps.store.Commit();
    const int collectedCount = static_cast<int>(completedMissions->size());
    // Indicators count collected missions and do not stand for particular ones: three collected
    // turn 0, 1 and 2 green, whatever their ids.
    for (int k = 0; k < collectedCount; ++k) {
        SetIndicatorGreen(k);
    }
    HandleTopBar();
}

void MissionManager::DropUnknownActiveIds(std::size_t length) {
    std::erase_if(*activeMissions, [this, length](int id) {
        if (id >= 0 && static_cast<std::size_t>(id) < length) {
            return false;
        }
        engine().log().Warning("Saved mission " + std::to_string(id) +
                               " is not in the missions of prestige " + std::to_string(_prestige) +
                               "; dropped");
        return true;
    });
}

void MissionManager::Refill() {
    const int length = static_cast<int>(Datas().size());
    const int collectedCount = static_cast<int>(completedMissions->size());
    // Missions are handed out in list order, so those collected and shown together cover the first
    // ids without gaps. With 4 collected, 2 shown and room for 3, the next id is 6; if the list
    // has only 6 missions, nothing is added.
    while (_spawned < _maxActiveMission && collectedCount + _spawned < length) {
        const int id = collectedCount + _spawned;
        InstantiateItem(Datas()[static_cast<std::size_t>(id)]);
        ++_spawned;
        activeMissions->push_back(id);
    }
}

void MissionManager::InstantiateItem(const MissionData& md) {
    View& row = Instantiate(*views.missionItemTemplate, *views.missionContainer);
    row.Show();
    auto item = std::make_unique<MissionItem>(
        MissionItem::Deps{.controller = deps.controller,
                          .wallet = deps.wallet,
                          .completed = [this](int mi) { MissionCompleted(mi); },
                          .collected = [this](int index) { Collect(index); }},
        row, pictures.row);
    item->Prepare(md);
    item->ShowWords(Words(md));
    _missionItems.push_back(std::move(item));
}

void MissionManager::CheckItems() {
    collected.clear();
    // HandleGUI may call MissionCompleted, which leaves _missionItems unchanged, so the loop's
    // iterators stay valid.
    for (const std::unique_ptr<MissionItem>& item : _missionItems) {
        item->HandleGUI();
    }
}

std::string MissionManager::Words(const MissionData& md) const {
    return MissionWords::Of(md, deps.texts, deps.store.selectedLanguage());
}

void MissionManager::ShowWords() {
    for (const std::unique_ptr<MissionItem>& item : _missionItems) {
        item->ShowWords(Words(item->data()));
    }
    // Without rows the bar shows reincarnation or the all-done view, and there is no mission to
    // put into words.
    if (!_missionItems.empty()) {
        HandleTopBar();
    }
}

void MissionManager::FollowLanguage(
    const std::function<Subscription(std::function<void()>)>& onChange) {
    languageChange = onChange([this] { ShowWords(); });
}

void MissionManager::MissionCompleted(int mi) {
    // Only the first row drives the banner and the sound. A later row that finishes earlier
    // changes just its own look.
    if (!_missionItems.empty() && _missionItems.front()->data().index == mi) {
        views.banner->AddImage().picture = pictures.bannerGreen;
        deps.sounds.Play(CompletedSound);
    }
}

void MissionManager::Collect(int index) {
    // The gold the row paid and the mission lists go together.
    const FileSystem::Group collecting(deps.store);
    // Compared before the row is removed; afterwards the front would already be the next mission.
    if (!_missionItems.empty() && _missionItems.front()->data().index == index) {
        views.banner->AddImage().picture = pictures.bannerRed;
    }
    const auto active = std::find(activeMissions->begin(), activeMissions->end(), index);
    if (active != activeMissions->end()) {
        activeMissions->erase(active);
    }
    RemoveMissionItem(index);
    // Both counts must be updated before Refill reads them. With 4 collected and ids 4, 5 and 6
    // shown, collecting 5 leaves 5 collected and 2 shown, so id 7 comes next.
    completedMissions->push_back(index);
    --_spawned;
    Refill();
    deps.store.Commit();
    SetIndicatorGreen(static_cast<int>(completedMissions->size()) - 1);
    HandleTopBar();
}

void MissionManager::RemoveMissionItem(int index) {
    const auto found = std::find_if(
        _missionItems.begin(), _missionItems.end(),
        [index](const std::unique_ptr<MissionItem>& item) { return item->data().index == index; });
    if (found != _missionItems.end()) {
        // Moved out first, so the erase drops only an empty pointer. Erasing the item itself would
        // destroy it while its own Collect is still running.
        collected.push_back(std::move(*found));
        _missionItems.erase(found);
    }
}

void MissionManager::SetIndicatorGreen(int k) {
    // A level may have more missions than there are indicators; the surplus is ignored.
    if (k >= 0 && k < static_cast<int>(views.indicators.size())) {
        views.indicators[static_cast<std::size_t>(k)]->AddImage().picture = pictures.indicatorGreen;
    }
}

void MissionManager::HandleTopBar() {
    // A reset into a level without missions would only take the player's mines away.
    const bool levelFollows = _prestige + 1 < static_cast<int>(missions.size());
    // With three levels, finishing level 1 still offers reincarnation, while finishing level 2
    // ends here.
    if (_missionItems.empty() && !levelFollows) {
        ShowAllDone();
        return;
    }
    if (_missionItems.empty()) {
        // From here on OpenMissions opens reincarnation instead of toggling the panel.
        _isReincarnationActive = true;
        views.reincarnation->Show();
        views.otherTopBarItems->Hide();
        return;
    }
    const MissionData& md = _missionItems.front()->data();
    views.icon->AddImage().picture =
        md.mineMission != nullptr ? md.mineMission->icon : md.ageMission->icon;
    // A nonzero targetLevel selects the level wording here, whereas the row decides by mission
    // type, so the data must keep the two in agreement.
    views.mainText->AddText().text = md.targetLevel != 0 ? std::to_string(md.targetLevel) + ".Lvl"
                                                         : Utilities::Abbreviate(md.target);
    views.words->AddText().text = Words(md);
    views.rewardText->AddText().text = std::to_string(md.reward) + Text::CurrencyIcon;
}

void MissionManager::ShowAllDone() {
    // Nothing in this class clears the flag again.
    _isAllDone = true;
    views.otherTopBarItems->Hide();
    views.reincarnation->Hide();
    views.allDoneBar->Show();
    views.allDonePanel->Show();
    views.indicatorRow->Hide();
}

void MissionManager::OpenMissions() {
    if (_isReincarnationActive) {
        deps.openReincarnation();
    } else {
        deps.toggleMissions();
    }
}

// The pointers are borrowed: one dangles once its row has been collected and the next CheckItems
// pass has freed it.
std::vector<const MissionItem*> MissionManager::missionItems() const {
    std::vector<const MissionItem*> items;
    for (const std::unique_ptr<MissionItem>& item : _missionItems) {
        items.push_back(item.get());
    }
    return items;
}
