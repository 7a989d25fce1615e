#include "game/save/FileSystem.h"

#include "engine/runtime/Engine.h"
#include "game/save/ImportCheck.h"
#include "game/save/NumberCheck.h"
#include "game/save/SaveBackups.h"
#include "game/save/SaveCodec.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

FileSystem* FileSystem::instance = nullptr;

namespace {

constexpr std::string_view LastOnlineTime = "lastOnlineTime";

// Appends what `make(position)` gives until the list has `count` entries, or drops its last
// entries until it has.
template <class T, class Make> void SizeTo(std::vector<T>& list, int count, Make make) {
    const auto target = static_cast<std::size_t>(std::max(count, 0));
    if (list.size() > target) {
        list.resize(target);
    }
    while (list.size() < target) {
        list.push_back(make(static_cast<int>(list.size())));
    }
}

// The defaults of the key table.
template <class T> std::vector<T> Repeated(int count, T value) {
    return std::vector<T>(static_cast<std::size_t>(std::max(count, 0)), value);
}
template <class T> std::vector<T> None(const SaveContentCounts&) {
    return {};
}
std::vector<Mine> MinesOf(const SaveContentCounts& counts) {
    return Repeated(counts.mineSize, Mine());
}
std::vector<Age> AgesOf(const SaveContentCounts& counts) {
    std::vector<Age> ages;
    for (const int items : counts.ageItemSize) {
        ages.emplace_back(items);
    }
    return ages;
}
std::vector<Collection> CollectionsOf(const SaveContentCounts& counts) {
    std::vector<Collection> collections;
    for (int k = 0; k < counts.collectionSize; ++k) {
        collections.emplace_back(k);
    }
    return collections;
}
std::vector<double> MineFactors(const SaveContentCounts& counts) {
    return Repeated(counts.mineSize, 1.0);
}
std::vector<double> AgeFactors(const SaveContentCounts& counts) {
    return Repeated(static_cast<int>(counts.ageItemSize.size()), 1.0);
}
std::vector<float> OfferClocks(const SaveContentCounts& counts) {
    return Repeated(counts.offerSize, 0.0f);
}
std::vector<bool> NoBoosts(const SaveContentCounts& counts) {
    return Repeated(counts.boostSize, false);
}
std::vector<int> NoChests(const SaveContentCounts& counts) {
    return Repeated(counts.chestSize, 0);
}
std::vector<bool> NoClothes(const SaveContentCounts& counts) {
    return Repeated(counts.clothesSize, false);
}
std::vector<int> NothingWorn(const SaveContentCounts& counts) {
    return Repeated(counts.equippableClothesSize, -1);
}
// The first missions of the level's list are shown.
std::vector<int> FirstMissions(const SaveContentCounts& counts) {
    std::vector<int> ids;
    for (int k = 0; k < counts.maxActiveMission; ++k) {
        ids.push_back(k);
    }
    return ids;
}
DateTime Never(const SaveContentCounts&) {
    return DateTime{};
}

// The system's reason alone, short enough for the notice: what follows the last ": ".
std::string ShortReason(const std::string& what) {
    const auto colon = what.rfind(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

const SaveKey& KeyNamed(std::string_view name) {
    const SaveKey* key = FileSystem::FindKey(name);
    if (!key) {
        throw std::logic_error("unknown save key " + std::string(name));
    }
    return *key;
}

} // namespace

FileSystem::FileSystem(SaveContentCounts content) : content(std::move(content)) {}

FileSystem::~FileSystem() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FileSystem::Awake() {
    directory.emplace(DataDirectory::Resolve(engine().dataDir()));
    RecoverFolder();
    KeepBackup();
    Initialize();
    if (InitialCheck()) {
        Load();
    }
    ClampMarks();
    GetTimeDifference();
    CheckArrays();
    instance = this;
}

// Before the first write: the folder as this start found it.
void FileSystem::KeepBackup() {
    try {
        SaveBackups::Take(*directory, Keys(), engine().clock().Now());
    } catch (const std::exception& e) {
        engine().log().Warning(std::string("Could not keep a backup of the saves: ") + e.what());
    }
}

void FileSystem::RecoverFolder() {
    try {
        const DataDirectory::Recovery recovery = directory->Recover();
        if (recovery.finished > 0) {
            engine().log().Message("Finished an interrupted save of several files (" +
                                   std::to_string(recovery.finished) + " steps)");
        }
        if (recovery.temporariesRemoved > 0) {
            engine().log().Message("Removed " + std::to_string(recovery.temporariesRemoved) +
                                   " temporary files of interrupted saves");
        }
        if (!recovery.keptAside.empty()) {
            engine().log().Error("Could not finish an interrupted save of several files (" +
                                 recovery.reason + "); its journal is kept aside as " +
                                 recovery.keptAside + " and the saves are used as they were");
        }
    } catch (const std::exception& e) {
        engine().log().Error(std::string("Could not finish an interrupted save: ") + e.what());
    }
}

// A phone ends an app in the background without a quit, so the time away starts here too;
// else the next start would pay for time the player was still playing.
void FileSystem::OnApplicationPause(bool paused) {
    if (paused) {
        SaveLastOnlineTime();
        SaveMinesAndAges();
    }
}

void FileSystem::SaveLastOnlineTime() {
    lastOnlineTime = engine().clock().Now();
    SaveKeyField(KeyNamed(LastOnlineTime));
}

void FileSystem::OnApplicationQuit() {
    SaveLastOnlineTime();
    SaveMinesAndAges();
    // A tutorial interrupted by quitting is not shown again.
    if (_isTutorial) {
        isTutorial(false);
    }
}

template <class T> bool FileSystem::Save(const T& pData, const std::string& pPath) {
    if (isReincarnated && IsReincarnationKey(pPath)) {
        Saved(pPath, true); // nothing left to retry for it either
        return true;
    }
    bool written = true;
    try {
        directory->WriteAtomic(SaveKey::FileName(pPath), SaveCodec::Encode(pData));
    } catch (const std::exception& e) {
        written = false;
        // Said once per key until it is written again, not at every retry.
        if (std::find(unsaved.begin(), unsaved.end(), pPath) == unsaved.end()) {
            engine().log().Error("Could not save " + pPath + ": " + e.what());
        }
        Report(Problem::Kind::SaveFailed, SaveKey::FileName(pPath) + ": " + ShortReason(e.what()));
    }
    Saved(pPath, written);
    return written;
}

void FileSystem::Report(Problem::Kind kind, const std::string& detail) {
    _problem = Problem{kind, detail};
    OnProblemChange.Invoke();
}

// Every save point also writes again the keys that failed before, so that what the player
// did while the disk was full is kept once there is room.
void FileSystem::Saved(const std::string& key, bool written) {
    const auto pending = std::find(unsaved.begin(), unsaved.end(), key);
    if (written && pending != unsaved.end()) {
        unsaved.erase(pending);
    } else if (!written && pending == unsaved.end()) {
        unsaved.push_back(key);
    }
    if (retrying) {
        return;
    }
    if (written && !unsaved.empty()) {
        retrying = true;
        for (const std::string& again : std::vector<std::string>(unsaved)) {
            SaveKeyField(KeyNamed(again));
        }
        retrying = false;
    }
    if (unsaved.empty() && _problem && _problem->kind == Problem::Kind::SaveFailed) {
        engine().log().Message("Every key is saved again");
        _problem.reset();
        OnProblemChange.Invoke();
    }
}

template <class T> T FileSystem::Load(const std::string& pPath) {
    return TryLoad<T>(pPath).value_or(T{});
}

template <class T> std::optional<T> FileSystem::TryLoad(const std::string& key) {
    if (!Exists(key)) {
        return std::nullopt;
    }
    const std::string file = SaveKey::FileName(key);
    try {
        SaveCodec::Repairs repairs;
        T value = SaveCodec::Decode<T>(directory->ReadAll(file), &repairs);
        if (const int replaced = NumberCheck::Replace(value); replaced > 0) {
            repairs.push_back(std::to_string(replaced) +
                              " numbers that are not finite took their defaults");
        }
        if (!repairs.empty()) {
            std::string what = repairs.front();
            for (std::size_t i = 1; i < repairs.size(); ++i) {
                what += "; " + repairs[i];
            }
            KeepAside(file, "Loaded what could be read of " + file, what);
        }
        return value;
    } catch (const std::exception& e) {
        // The key starts from its default.
        KeepAside(file, "Could not load " + file, e.what());
        return std::nullopt;
    }
}

// Keeps the file as it was for a later look; the store writes the key afresh.
void FileSystem::KeepAside(const std::string& file, const std::string& what,
                           const std::string& reason) {
    std::string message = what + " (" + reason + "); ";
    try {
        message += "moved aside as " + directory->MoveAside(file).filename().string();
    } catch (const std::exception& moveError) {
        message += std::string("could not move it aside: ") + moveError.what();
    }
    engine().log().Error(message);
    Report(Problem::Kind::KeptAside, file + ": " + ShortReason(reason));
}

bool FileSystem::IsReincarnationKey(const std::string& key) {
    const std::vector<std::string>& keys = ReincarnationKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool FileSystem::Exists(const std::string& path) const {
    return directory->Exists(SaveKey::FileName(path));
}

void FileSystem::Delete(const std::string& pPath) {
    if (!Exists(pPath)) {
        return;
    }
    engine().log().Message(pPath + " DELETED!");
    try {
        directory->Remove(SaveKey::FileName(pPath));
    } catch (const std::exception& e) {
        engine().log().Error("Could not delete " + pPath + ": " + e.what());
    }
}

void FileSystem::Initialize() {
    for (const SaveKey& key : Keys()) {
        key.Visit(
            [this](auto member, auto makeDefault, auto) { this->*member = makeDefault(content); });
    }
    timeDifference = TimeSpan{0};
}

bool FileSystem::InitialCheck() const {
    return Exists("gold");
}

void FileSystem::Load() {
    for (const SaveKey& key : Keys()) {
        LoadKeyField(key);
    }
}

// A save made with a larger content, or damaged, may point past what the content has; the game
// indexes its content with these, so each is brought into range before anything reads it.
void FileSystem::ClampMarks() {
    const auto clamp = [this](int& mark, int low, int high, const char* key) {
        const int kept = std::clamp(mark, low, std::max(low, high));
        if (kept != mark) {
            engine().log().Warning(std::string(key) + " " + std::to_string(mark) +
                                   " is outside the content; it is now " + std::to_string(kept));
            mark = kept;
        }
    };
    const int ages = static_cast<int>(content.ageItemSize.size());
    clamp(_lastActiveMine, 0, content.mineSize - 1, "lastActiveMine");
    clamp(_lastActiveAge, -1, ages - 1, "lastActiveAge");
    const int items =
        _lastActiveAge >= 0 ? content.ageItemSize[static_cast<std::size_t>(_lastActiveAge)] : 0;
    clamp(_lastActiveAgeItem, -1, items - 1, "lastActiveAgeItem");
    clamp(_selectedLanguage, -1, static_cast<int>(content.languages.size()) - 1,
          "selectedLanguage");
    clamp(_tutorialStep, 0, content.tutorialSize - 1, "tutorialStep");
    // A clothes item that is not there is unequipped, not swapped for another.
    for (int& clothes : equippedClothes) {
        if (clothes < -1 || clothes >= content.clothesSize) {
            engine().log().Warning("equippedClothes " + std::to_string(clothes) +
                                   " is outside the content; it is now -1");
            clothes = -1;
        }
    }
}

void FileSystem::GetTimeDifference() {
    // Not clamped: a clock set back gives a negative time away.
    if (lastOnlineTime.ticks != 0) {
        timeDifference = TimeSpan{engine().clock().Now().ticks - lastOnlineTime.ticks};
    }
}

void FileSystem::CheckArrays() {
    for (const SaveKey& key : Keys()) {
        if (key.fitToContent) {
            key.Visit([this](auto member, auto makeDefault, auto) {
                using Value = typename SaveKey::ValueOf<decltype(member)>::type;
                if constexpr (!std::is_arithmetic_v<Value> && !std::is_same_v<Value, DateTime>) {
                    const Value fallback = makeDefault(content);
                    SizeTo(this->*member, static_cast<int>(fallback.size()),
                           [&](int k) { return fallback[static_cast<std::size_t>(k)]; });
                }
            });
        }
    }
    // An age record never shrinks, even when the content has fewer items.
    for (std::size_t i = 0; i < ages.size(); ++i) {
        ages[i].InitialSizeCheck(content.ageItemSize[i]);
    }
    SaveAll();
}

const std::vector<std::string>& FileSystem::ReincarnationKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> reset;
        for (const SaveKey& key : Keys()) {
            if (key.resetByReincarnation) {
                reset.emplace_back(key.name);
            }
        }
        return reset;
    }();
    return keys;
}

void FileSystem::Reincarnate() {
    prestige(_prestige + 1);
    for (const std::string& key : ReincarnationKeys()) {
        Delete(key);
    }
    // The old scene lives on until the switch, and going to the background or quitting
    // meanwhile would write its mines and ages back over the reset.
    isReincarnated = true;
    std::erase_if(unsaved, [](const std::string& key) { return IsReincarnationKey(key); });
}

bool FileSystem::SaveAll() {
    bool all = true;
    for (const SaveKey& key : Keys()) {
        if (key.name != LastOnlineTime) {
            all = SaveKeyField(key) && all;
        }
    }
    return all;
}

bool FileSystem::SaveMinesAndAges() {
    return SaveKeys({"mines", "ages"});
}
bool FileSystem::SaveMissions() {
    return SaveKeys({"activeMissions", "completedMissions"});
}
bool FileSystem::SaveMultipliers() {
    return SaveKeys({"mineMultipliers", "agesMultipliers"});
}
bool FileSystem::SaveBoughtBoosts() {
    return SaveKeys({"boostsBought"});
}
bool FileSystem::SaveOffers() {
    return SaveKeys({"offersActiveTime", "offersNextOfferTime"});
}
bool FileSystem::SaveChests() {
    return SaveKeys({"chestQuantities"});
}
bool FileSystem::SaveWheel() {
    return SaveKeys({"selectedWheelRewards", "selectedWheelAmount", "selectedWheelIndex1",
                     "selectedWheelIndex2"});
}
bool FileSystem::SaveClothes() {
    return SaveKeys({"isClothesUnlocked", "equippedClothes"});
}
bool FileSystem::SaveCollections() {
    return SaveKeys({"collections"});
}

bool FileSystem::SaveKeys(std::initializer_list<const char*> keys) {
    bool all = true;
    for (const char* key : keys) {
        all = SaveKeyField(KeyNamed(key)) && all;
    }
    return all;
}

bool FileSystem::SaveKeyField(const SaveKey& key) {
    return std::visit([&](auto member) { return Save(this->*member, std::string(key.name)); },
                      key.field);
}

void FileSystem::LoadKeyField(const SaveKey& key) {
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(this->*member)>;
            if (auto loaded = TryLoad<Value>(std::string(key.name))) {
                this->*member = std::move(*loaded);
            }
        },
        key.field);
}

#define ERAFORGE_SAVED_TYPE(T)                                                                     \
    template bool FileSystem::Save<T>(const T&, const std::string&);                               \
    template T FileSystem::Load<T>(const std::string&);
ERAFORGE_SAVED_TYPE(int)
ERAFORGE_SAVED_TYPE(bool)
ERAFORGE_SAVED_TYPE(DateTime)
ERAFORGE_SAVED_TYPE(std::vector<int>)
ERAFORGE_SAVED_TYPE(std::vector<bool>)
ERAFORGE_SAVED_TYPE(std::vector<double>)
ERAFORGE_SAVED_TYPE(std::vector<float>)
ERAFORGE_SAVED_TYPE(std::vector<Mine>)
ERAFORGE_SAVED_TYPE(std::vector<Age>)
ERAFORGE_SAVED_TYPE(std::vector<Collection>)
#undef ERAFORGE_SAVED_TYPE

// The key table: every saved value, in the order the store writes and exports them. A new
// saved setting is one row here.
std::span<const SaveKey> FileSystem::Keys() {
    using F = FileSystem;
    using C = ImportCheck;
    using K = SaveKey;
    constexpr auto Keeps = K::Reincarnation::Keeps;
    constexpr auto Resets = K::Reincarnation::Resets;
    constexpr auto OfContent = K::Length::OfContent;
    static const SaveKey keys[] = {
        {"gold", &F::_gold, K::Constant<0>, Keeps, C::Count},
        {"ages", &F::ages, AgesOf, Resets, C::Ages, OfContent},
        {"mines", &F::mines, MinesOf, Resets, C::Mines, OfContent},
        {"collections", &F::collections, CollectionsOf, Keeps, C::Collections, OfContent},
        {"prestige", &F::_prestige, K::Constant<0>, Keeps, C::Count},
        {"ticket", &F::_ticket, K::Constant<1>, Keeps, C::Count},
        {"mineMultipliers", &F::mineMultipliers, MineFactors, Keeps, C::MineMultipliers, OfContent},
        {"agesMultipliers", &F::agesMultipliers, AgeFactors, Keeps, C::AgesMultipliers, OfContent},
        {"offersActiveTime", &F::offersActiveTime, OfferClocks, Keeps, C::OfferClocks, OfContent},
        {"offersNextOfferTime", &F::offersNextOfferTime, OfferClocks, Keeps, C::OfferClocks,
         OfContent},
        {"boostsBought", &F::boostsBought, NoBoosts, Keeps, C::BoostsBought, OfContent},
        {"lastActiveMine", &F::_lastActiveMine, K::Constant<0>, Resets, C::MineMark},
        {"lastActiveAge", &F::_lastActiveAge, K::Constant<-1>, Resets, C::AgeMark},
        {"lastActiveAgeItem", &F::_lastActiveAgeItem, K::Constant<-1>, Resets, C::AgeItemMark},
        // -1 until the language component picks the device's.
        {"selectedLanguage", &F::_selectedLanguage, K::Constant<-1>, Keeps, C::LanguageMark},
        {"activeMissions", &F::activeMissions, FirstMissions, Resets, C::MissionIds},
        {"completedMissions", &F::completedMissions, None<int>, Resets, C::MissionIds},
        {"chestQuantities", &F::chestQuantities, NoChests, Keeps, C::ChestQuantities, OfContent},
        // The wheel fills its own lists; -1 marks a slot there.
        {"selectedWheelRewards", &F::selectedWheelRewards, None<int>, Keeps, C::Any},
        {"selectedWheelAmount", &F::selectedWheelAmount, None<int>, Keeps, C::Any},
        {"selectedWheelIndex1", &F::selectedWheelIndex1, None<int>, Keeps, C::Any},
        {"selectedWheelIndex2", &F::selectedWheelIndex2, None<int>, Keeps, C::Any},
        {"isClothesUnlocked", &F::isClothesUnlocked, NoClothes, Keeps, C::ClothesUnlocked,
         OfContent},
        {"equippedClothes", &F::equippedClothes, NothingWorn, Keeps, C::EquippedClothes, OfContent},
        {"sound", &F::_sound, K::Constant<true>, Keeps, C::Any},
        {"music", &F::_music, K::Constant<true>, Keeps, C::Any},
        {"isTutorial", &F::_isTutorial, K::Constant<true>, Keeps, C::Any},
        {"isDiamondUnlocked", &F::_isDiamondUnlocked, K::Constant<false>, Keeps, C::Any},
        {"tutorialStep", &F::_tutorialStep, K::Constant<0>, Keeps, C::TutorialStep},
        // Our own key beside the others: 0 letter suffixes, 1 scientific.
        {"notation", &F::_notation, K::Constant<0>, Keeps, C::Any},
        {"lastOnlineTime", &F::lastOnlineTime, Never, Keeps, C::Any},
    };
    return keys;
}

const SaveKey* FileSystem::FindKey(std::string_view name) {
    const auto keys = Keys();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const SaveKey& key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}
