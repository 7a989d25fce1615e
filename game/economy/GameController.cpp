/*
 * Addresses producers by number, forwards queries and spending to them, and advances three saved
 * marks: the last open mine, age and age item. Producer events pass through Listen and NextAfter
 * to become unlock requests, and a request that is accepted moves its mark before it opens the
 * producer. Awake loads the marks and fills the lists; until then the ranges are zero, so lookups
 * give nullptr and unlock requests are dropped. Queries treat a closed producer like a missing
 * one, while the buy, reward and mission calls throw on a bad index.
 */
#include "game/economy/GameController.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/content/MineData.h"
#include "game/economy/AgeItem.h"
#include "game/economy/MineItem.h"
#include "game/save/FileSystem.h"
#include "game/save/Mission.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The music of a newly opened age waits for the completed age's fanfare.
constexpr float NextAgeMusicDelay = 2.0f;

// Bounds-checked access by int. A negative index becomes a huge unsigned one, so it throws just
// like an index past the end.
template <class T> const T& At(const std::vector<T>& items, int index) {
    return items.at(static_cast<std::size_t>(index));
}

} // namespace

GameController* GameController::instance = nullptr;

GameController::GameController(Deps deps, Views views, Settings settings,
                               std::vector<MineItem*> mines,
                               std::vector<std::vector<AgeItem*>> ageItems)
    : deps(deps), views(std::move(views)), settings(std::move(settings)),
      mineComponents(std::move(mines)), ageItemComponents(std::move(ageItems)) {
    for (MineItem* mine : mineComponents) {
        Listen(*mine);
    }
    for (const std::vector<AgeItem*>& age : ageItemComponents) {
        for (AgeItem* item : age) {
            Listen(*item);
        }
    }
}

void GameController::Listen(MineItem& mine) {
    // Captured by value: mine 2 asks for mine 3. The last mine asks for one past the end, which
    // UnlockMine drops.
    const int next = mine.data().index + 1;
    producerEvents.push_back(mine.OnNextMineReached.Subscribe(
        [this, next](bool isPopUp) { UnlockMine(next, isPopUp); }));
    // Asks for age 0, so it has an effect only while no age is open and the age mark is still -1.
    producerEvents.push_back(mine.OnAgeUnlockReached.Subscribe([this] { UnlockAge(0, true); }));
}

void GameController::Listen(AgeItem& item) {
    producerEvents.push_back(item.OnNextItemReached.Subscribe(
        [this, &item](bool isStart) { NextAfter(item, isStart); }));
}

void GameController::NextAfter(const AgeItem& item, bool isStart) {
    const AgeData& data = item.data();
    if (isStart) {
        if (data.isAgeUnlocker) {
            // Index 0 gets through only when the item mark is -1, that is, when the age was saved
            // as open but its first item was not. With a mark of 0 or more the call returns at
            // once.
            UnlockAgeItemStart(0, false);
            HandleAgeButtons();
        } else {
            UnlockAgeItemStart(data.age, data.index + 1, false);
        }
    } else if (data.isAgeUnlocker) {
        // The mark check in UnlockAge drops repeats: with age 1 already open, age 0's unlocker
        // asks for age 1 again and nothing happens.
        UnlockAge(data.age + 1, true);
    } else {
        UnlockAgeItem(data.age, data.index + 1, true);
    }
}

GameController::~GameController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameController::Awake() {
    const FileSystem& store = deps.store;
    _lastActiveMine = store.lastActiveMine();
    _lastActiveAge = store.lastActiveAge();
    _lastActiveAgeItem = store.lastActiveAgeItem();

    _ageLength = static_cast<int>(views.ageContents.size());
    mines = mineComponents;
    _mineLength = static_cast<int>(mines.size());
    instance = this;

    _ageInfos.clear();
    for (int age = 0; age < _ageLength; ++age) {
        // An age with a content parent but no list of items gets an empty one, so ages keep their
        // numbers.
        const std::vector<AgeItem*> made = age < static_cast<int>(ageItemComponents.size())
                                               ? At(ageItemComponents, age)
                                               : std::vector<AgeItem*>();
        // The saved record says how many of the age's cards take part.
        const int size = std::min(At(store.ages, age).size, static_cast<int>(made.size()));
        // With 4 saved and 6 made, the first 4 cards take part; with 6 saved and 4 made, all 4 do.
        // The copy below writes into slots that must already exist, hence the size given here.
        AgeInfo info(size);
        std::copy_n(made.begin(), size, info.ageItems.begin());
        _ageInfos.push_back(std::move(info));
    }

    HandleAgeButtons();
    // Age 0 is left out because it is the page shown at the start; the other ages' items stay
    // disabled until AgeChangeButton shows their page.
    for (int age = 1; age < static_cast<int>(views.ages.size()) && age < _ageLength; ++age) {
        SetItemsEnabled(age, false);
    }
}

void GameController::Start() {
    // The mark is -1 before the first age opens, and age 0's music plays then too.
    const int age = std::max(_lastActiveAge, 0);
    deps.sounds.PlayMusic(At(settings.ageMusics, age));
}

MineItem* GameController::mine(int index) const {
    return index >= 0 && index < _mineLength ? At(mines, index) : nullptr;
}

AgeItem* GameController::ageItem(int age, int index) const {
    // ItemCount gives 0 for an unknown age, so this one test covers both a bad age and a bad
    // index.
    if (index < 0 || index >= ItemCount(age)) {
        return nullptr;
    }
    return At(At(_ageInfos, age).ageItems, index);
}

int GameController::ItemCount(int age) const {
    if (age < 0 || age >= _ageLength) {
        return 0;
    }
    return static_cast<int>(At(_ageInfos, age).ageItems.size());
}

MineItem* GameController::OpenMine(int index) const {
    MineItem* found = mine(index);
    return found != nullptr && found->isThisUnlocked ? found : nullptr;
}

AgeItem* GameController::OpenAgeItem(int age, int index) const {
    AgeItem* found = ageItem(age, index);
    return found != nullptr && found->isThisUnlocked ? found : nullptr;
}

// Compares the stock held now, whereas CheckProduct compares the mission's own count. A closed
// mine fails even for an amount of zero.
bool GameController::Check(int index, GeneralMath amount) const {
    const MineItem* found = OpenMine(index);
    return found != nullptr && found->product() >= amount;
}

bool GameController::Check(int age, int index, GeneralMath amount) const {
    const AgeItem* found = OpenAgeItem(age, index);
    return found != nullptr && found->product() >= amount;
}

bool GameController::CheckProduct(int index, GeneralMath amount) const {
    return OpenMine(index) != nullptr && GetMissionProduct(index) >= amount;
}

bool GameController::CheckProduct(int age, int index, GeneralMath amount) const {
    return OpenAgeItem(age, index) != nullptr && GetMissionProduct(age, index) >= amount;
}

bool GameController::CheckLevel(int index, int lv) const {
    return OpenMine(index) != nullptr && GetLevel(index) >= lv;
}

bool GameController::CheckLevel(int age, int index, int lv) const {
    return OpenAgeItem(age, index) != nullptr && GetLevel(age, index) >= lv;
}

// A closed or missing mine reads as level 0, the same as an open one with no levels. CheckLevel
// therefore tests for open first, so a required level of 0 still fails on a closed mine.
int GameController::GetLevel(int index) const {
    const MineItem* found = OpenMine(index);
    return found != nullptr ? found->totalLevel() : 0;
}

int GameController::GetLevel(int age, int index) const {
    const AgeItem* found = OpenAgeItem(age, index);
    return found != nullptr ? found->level() : 0;
}

GeneralMath GameController::GetMissionProduct(int index) const {
    const MineItem* found = OpenMine(index);
    return found != nullptr ? found->mission().missionProduct : GeneralMath(0.0, 0);
}

GeneralMath GameController::GetMissionProduct(int age, int index) const {
    const AgeItem* found = OpenAgeItem(age, index);
    return found != nullptr ? found->mission().missionProduct : GeneralMath(0.0, 0);
}

void GameController::Buy(int index, GeneralMath amount) {
    // Neither the open state nor the stock is looked at here; Check is the call that answers both.
    At(mines, index)->Spend(amount);
}

void GameController::Buy(int age, int index, GeneralMath amount) {
    At(At(_ageInfos, age).ageItems, index)->Spend(amount);
}

void GameController::GiveOfflineRewards(int mine, bool isDoubled) {
    At(mines, mine)->TakeOfflineRewards(isDoubled);
}

void GameController::GiveOfflineRewards(int age, int index, bool isDoubled) {
    At(At(_ageInfos, age).ageItems, index)->TakeOfflineRewards(isDoubled);
}

void GameController::AddMission(int mine, int missionId) {
    At(mines, mine)->AddMission(missionId);
}

void GameController::RemoveMission(int mine, int missionId) {
    At(mines, mine)->RemoveMission(missionId);
}

void GameController::AddMission(int age, int index, int missionId) {
    At(At(_ageInfos, age).ageItems, index)->mission().AddMission(missionId);
}

void GameController::RemoveMission(int age, int index, int missionId) {
    At(At(_ageInfos, age).ageItems, index)->mission().RemoveMission(missionId);
}

void GameController::UnlockMine(int index, bool isPopUp) {
    // A mine at or below the mark has been opened before, so the request is a repeat. With the
    // mark at 2, asking for 2 is dropped, while asking for 3 or for 5 opens mine 3.
    if (_lastActiveMine >= index || index >= _mineLength) {
        return;
    }
    // One step per request, whatever was asked for.
    lastActiveMine(_lastActiveMine + 1);
    // The mark is already moved and saved, so a request for the same mine raised during the unlock
    // is dropped.
    At(mines, _lastActiveMine)->Unlock(isPopUp);
}

void GameController::UnlockAge(int age, bool isPopUp) {
    if (_lastActiveAge >= age || age >= _ageLength) {
        return;
    }
    lastActiveAge(_lastActiveAge + 1);
    // The item mark belongs to the current age. Left at the old age's value, say 4, it would make
    // UnlockAgeItem(0) below return without opening anything.
    lastActiveAgeItem(-1);
    // Age 0 completes no earlier age, and its music has been playing since Start.
    if (_lastActiveAge != 0) {
        HandleMusics();
    }
    UnlockAgeItem(0, isPopUp);
    HandleAgeButtons();
}

void GameController::UnlockAgeItem(int index, bool isPopUp) {
    if (_lastActiveAgeItem >= index || index >= ItemCount(_lastActiveAge)) {
        return;
    }
    // Jumps straight to the requested index, unlike the mine and age marks, which move one step at
    // a time.
    lastActiveAgeItem(index);
    deps.sounds.Play("new_unlock");
    ageItem(_lastActiveAge, index)->Unlock(isPopUp);
}

// The start-up counterpart of UnlockAgeItem: it moves no mark, saves nothing and plays no sound,
// because it reopens what the save already records.
void GameController::UnlockAgeItemStart(int index, bool isPopUp) {
    if (_lastActiveAgeItem >= index || index >= ItemCount(_lastActiveAge)) {
        return;
    }
    // Reopens the item at the saved mark. Without a mark the age's first item is the one its
    // opening would have shown, so a save cut off between the two marks still plays on.
    ageItem(_lastActiveAge, std::max(_lastActiveAgeItem, 0))->Unlock(isPopUp);
}

void GameController::UnlockAgeItem(int age, int index, bool isPopUp) {
    if (age == _lastActiveAge) {
        UnlockAgeItem(index, isPopUp);
    }
}

void GameController::UnlockAgeItemStart(int age, int index, bool isPopUp) {
    if (age == _lastActiveAge) {
        UnlockAgeItemStart(index, isPopUp);
    }
}

void GameController::HandleMusics() {
    SoundPlayer& sounds = deps.sounds;
    sounds.StopMusic();
    // Runs after the age mark has moved, so the completed age is one below it. Opening age 2 plays
    // age 1's fanfare and, after the delay, age 2's music.
    const int completed = _lastActiveAge - 1;
    if (completed < 0) {
        return;
    }
    sounds.Play(At(settings.ageCompletedSounds, completed));
    // Copied into the delayed call, so the music stays the one chosen here even if the mark moves
    // during the wait.
    const std::string music = At(settings.ageMusics, _lastActiveAge);
    Invoke([this, music] { deps.sounds.PlayMusic(music); }, NextAgeMusicDelay);
}

void GameController::HandleAgeButtons() {
    const int buttons = static_cast<int>(views.ageButtons.size());
    // Goes over all open ages each time, so repeated calls do no harm. With the mark at -1 the
    // loop does not run and the locks stay.
    for (int age = 0; age <= _lastActiveAge && age < buttons; ++age) {
        At(views.ageLocks, age)->Hide();
        At(views.ageButtons, age)->AddButton().interactable = true;
    }
}

void GameController::AgeChangeButton(int clicked) {
    At(views.ages, _visibleAge)->scale = {0.0f, 0.0f};
    // The old page goes off before the new one comes on. A click on the page already shown then
    // ends with its items enabled; the reverse order would leave them disabled.
    SetItemsEnabled(_visibleAge, false);
    _visibleAge = clicked;
    SetItemsEnabled(clicked, true);
    At(views.ages, clicked)->scale = {1.0f, 1.0f};
    views.agesBackground->AddImage().picture = At(settings.ageBackgrounds, clicked);
}

void GameController::ShowNumbers() {
    for (MineItem* each : mines) {
        each->ShowNumbers();
    }
    // Covers the items of hidden pages and closed producers too, so none keeps the old notation.
    for (const AgeInfo& info : _ageInfos) {
        for (AgeItem* item : info.ageItems) {
            item->ShowNumbers();
        }
    }
}

void GameController::SetItemsEnabled(int age, bool enabled) {
    for (AgeItem* item : At(_ageInfos, age).ageItems) {
        if (enabled) {
            item->Enable();
        } else {
            item->Disable();
        }
    }
}

void GameController::lastActiveMine(int value) {
    // An unchanged value skips the store; the two setters below follow the same rule.
    if (value == _lastActiveMine) {
        return;
    }
    _lastActiveMine = value;
    deps.store.lastActiveMine(value);
}

void GameController::lastActiveAge(int value) {
    if (value == _lastActiveAge) {
        return;
    }
    _lastActiveAge = value;
    deps.store.lastActiveAge(value);
}

void GameController::lastActiveAgeItem(int value) {
    if (value == _lastActiveAgeItem) {
        return;
    }
    _lastActiveAgeItem = value;
    deps.store.lastActiveAgeItem(value);
}
