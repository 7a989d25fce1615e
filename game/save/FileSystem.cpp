#include "game/save/FileSystem.h"

#include "engine/runtime/Engine.h"
#include "game/save/ImportCheck.h"
#include "game/save/NumberCheck.h"
#include "game/save/SaveBackups.h"
#include "game/save/SaveCodec.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

// Set on the last line of Awake, so code that finds it non-null sees a store that has finished
// loading.
FileSystem* FileSystem::instance = nullptr;

namespace {

constexpr std::string_view LastOnlineTime = "lastOnlineTime";

// Appends what `make(position)` gives until the list has `count` entries, or drops its last
// entries until it has.
template <class T, class Make> void SizeTo(std::vector<T>& list, int count, Make make) {
    // A negative count becomes 0 first, because casting it straight to an unsigned size would ask
    // for an enormous list.
    const auto target = static_cast<std::size_t>(std::max(count, 0));
    if (list.size() > target) {
        list.resize(target);
    }
    // `make` receives the position it fills: a list of 2 brought to 4 calls make(2) and make(3),
    // and the first two entries keep their loaded values.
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
    // For "write failed: gold.save: disk full" this gives "disk full"; the 2 skips the colon and
    // the space. Text without ": " comes back whole.
    const auto colon = what.rfind(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The file of `files` that a failure's message names, for the notice; the first one else.
std::string FileNamedIn(const std::string& what, std::span<const DataDirectory::File> files) {
    for (const DataDirectory::File& file : files) {
        if (what.find("/" + file.name) != std::string::npos) {
            return file.name;
        }
    }
    return files.empty() ? std::string("save.journal") : files.front().name;
}

} // namespace

FileSystem::FileSystem(SaveContentCounts content, float autosaveSeconds)
    : content(std::move(content)), autosaveSeconds(autosaveSeconds) {}

FileSystem::~FileSystem() {
    // If another store has taken over `instance` by now, clearing it here would unhook the one in
    // use.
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
    ClampCounts();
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
    }
}

void FileSystem::SaveLastOnlineTime() {
    lastOnlineTime = engine().clock().Now();
    Commit();
}

void FileSystem::OnApplicationQuit() {
    // A tutorial interrupted by quitting is not shown again.
    _isTutorial = false;
    SaveLastOnlineTime();
}

// Every few seconds of play, so that a crash or a phone ending the game loses no more.
void FileSystem::Update(float dt) {
    sinceAutosave += dt;
    ++framesSinceAutosave;
    if (sinceAutosave >= autosaveSeconds && framesSinceAutosave >= MinAutosaveFrames) {
        sinceAutosave = 0.0f;
        framesSinceAutosave = 0;
        Commit();
    }
}

FileSystem::Group::Group(FileSystem& store) : store(store) {
    ++store.groups;
}

FileSystem::Group::~Group() {
    if (--store.groups == 0) {
        store.Commit();
    }
}

bool FileSystem::Commit() {
    return groups > 0 || WriteChanged();
}

bool FileSystem::WriteChanged() {
    const std::span<const SaveKey> keys = Keys();
    std::vector<DataDirectory::File> files;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SaveKey& key = keys[i];
        if (isReincarnated && key.resetByReincarnation) {
            continue;
        }
        std::vector<std::uint8_t> bytes =
            key.Visit([this](auto member, auto, auto) { return SaveCodec::Encode(this->*member); });
        if (written[i] != bytes) {
            files.push_back({SaveKey::FileName(key.name), std::move(bytes)});
            positions.push_back(i);
        }
    }
    std::vector<std::string> removals;
    if (removeResetKeys) {
        for (const std::string& key : ReincarnationKeys()) {
            removals.push_back(SaveKey::FileName(key));
        }
    }
    if (files.empty() && removals.empty()) {
        return true;
    }
    try {
        if (files.size() == 1 && removals.empty()) {
            directory->WriteAtomic(files[0].name, files[0].bytes);
        } else {
            directory->WriteAllAtomic(files, removals);
        }
    } catch (const std::exception& e) {
        // Said once until a commit is written again, not at every retry.
        if (!_problem || _problem->kind != Problem::Kind::SaveFailed) {
            engine().log().Error("Could not save " + FileNamedIn(e.what(), files) + ": " +
                                 e.what());
        }
        Report(Problem::Kind::SaveFailed,
               FileNamedIn(e.what(), files) + ": " + ShortReason(e.what()));
        return false;
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        written[positions[k]] = std::move(files[k].bytes);
    }
    removeResetKeys = false;
    if (_problem && _problem->kind == Problem::Kind::SaveFailed) {
        engine().log().Message("Every key is saved again");
        _problem.reset();
        OnProblemChange.Invoke();
    }
    return true;
}

void FileSystem::Report(Problem::Kind kind, const std::string& detail) {
    // One problem is held at a time, so a new one replaces the old. A replaced SaveFailed loses
    // only its notice; its key is still in `unsaved`. The field is set before the event so that
    // listeners read the new problem.
    _problem = Problem{kind, detail};
    OnProblemChange.Invoke();
}

// Gives the value as read, a repaired value whose file has been moved aside, or nothing when the
// file is missing or cannot be decoded. Exceptions derived from std::exception end here, so one
// bad file does not stop the other keys from loading.
template <class T> std::optional<T> FileSystem::TryLoad(const std::string& key) {
    if (!Exists(key)) {
        return std::nullopt;
    }
    const std::string file = SaveKey::FileName(key);
    try {
        SaveCodec::Repairs repairs;
        T value = SaveCodec::Decode<T>(directory->ReadAll(file), &repairs);
        // Runs on the decoded value and joins the codec's repairs, so either kind of repair leads
        // to the file being moved aside.
        if (const int replaced = NumberCheck::Replace(value); replaced > 0) {
            repairs.push_back(std::to_string(replaced) +
                              " numbers that are not finite took their defaults");
        }
        // The repaired value is still returned although its file is moved. The key has no file
        // under its own name again until its next write, which for most keys is the SaveAll at the
        // end of CheckArrays.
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
    // A failed move must not lose the loaded value or end the start-up, so it only changes the end
    // of the message.
    try {
        message += "moved aside as " + directory->MoveAside(file).filename().string();
    } catch (const std::exception& moveError) {
        message += std::string("could not move it aside: ") + moveError.what();
    }
    engine().log().Error(message);
    Report(Problem::Kind::KeptAside, file + ": " + ShortReason(reason));
}

bool FileSystem::Exists(const std::string& path) const {
    return directory->Exists(SaveKey::FileName(path));
}

void FileSystem::Initialize() {
    for (const SaveKey& key : Keys()) {
        key.Visit(
            [this](auto member, auto makeDefault, auto) { this->*member = makeDefault(content); });
    }
    timeDifference = TimeSpan{0};
    written.assign(Keys().size(), std::nullopt);
    // A missing time reads as never, so it is first written when the game leaves.
    const auto keys = Keys();
    const auto time = std::find_if(keys.begin(), keys.end(),
                                   [](const SaveKey& key) { return key.name == LastOnlineTime; });
    written[static_cast<std::size_t>(time - keys.begin())] = SaveCodec::Encode(lastOnlineTime);
}

// Gold stands for the whole save, since SaveAll writes it on the first start along with the other
// keys.
bool FileSystem::InitialCheck() const {
    return Exists("gold");
}

void FileSystem::Load() {
    for (std::size_t i = 0; i < Keys().size(); ++i) {
        LoadKeyField(i);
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

// Counts below zero and factors no play makes come only from a file written elsewhere; they would
// show as negative or endless numbers. Each is brought to the nearest value play makes, and its
// file is kept aside for a look.
void FileSystem::ClampCounts() {
    const auto clamped = [this](const char* key, const std::string& what) {
        engine().log().Warning(std::string(key) + " " + what);
        try {
            directory->MoveAside(SaveKey::FileName(key));
        } catch (const std::exception&) {
            // A copy for a look only: the clamped value is what is saved next.
        }
    };
    const auto count = [&](int& value, const char* key) {
        if (value < 0) {
            clamped(key, std::to_string(value) + " is below zero; it is now 0");
            value = 0;
        }
    };
    count(_gold, "gold");
    count(_ticket, "ticket");
    count(_prestige, "prestige");
    bool chestsBelowZero = false;
    for (int& chests : chestQuantities) {
        chestsBelowZero = chestsBelowZero || chests < 0;
        chests = std::max(chests, 0);
    }
    if (chestsBelowZero) {
        clamped("chestQuantities", "held counts below zero; they are now 0");
    }
    const auto factors = [&](std::vector<double>& list, const char* key) {
        bool changed = false;
        for (double& factor : list) {
            const double kept = factor > 0.0 ? std::min(factor, SaveLimits::MaxMultiplier) : 1.0;
            changed = changed || kept != factor;
            factor = kept;
        }
        if (changed) {
            clamped(key, "held factors no play makes; they are brought to 1 or " +
                             std::to_string(SaveLimits::MaxMultiplier));
        }
    };
    factors(mineMultipliers, "mineMultipliers");
    factors(agesMultipliers, "agesMultipliers");
}

void FileSystem::GetTimeDifference() {
    // Not clamped: a clock set back gives a negative time away.
    if (lastOnlineTime.ticks != 0) {
        // Ticks are 100 nanoseconds long: 10 seconds away is 100,000,000 ticks.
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
    Commit();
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
    ++_prestige;
    // The old scene lives on until the switch, and going to the background or quitting
    // meanwhile would write its mines and ages back over the reset.
    isReincarnated = true;
    removeResetKeys = true;
}

void FileSystem::LoadKeyField(std::size_t position) {
    const SaveKey& key = Keys()[position];
    key.Visit([&](auto member, auto, auto) {
        using Value = typename SaveKey::ValueOf<decltype(member)>::type;
        if (auto loaded = TryLoad<Value>(std::string(key.name))) {
            this->*member = std::move(*loaded);
            // What the file holds unless it was repaired (then it was moved aside).
            if (Exists(std::string(key.name))) {
                written[position] = SaveCodec::Encode(this->*member);
            }
        }
    });
}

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
        {"prestige", &F::_prestige, K::Constant<0>, Keeps, C::Prestige},
        {"ticket", &F::_ticket, K::Constant<1>, Keeps, C::Count},
        {"mineMultipliers", &F::mineMultipliers, MineFactors, Keeps, C::MineMultipliers, OfContent},
        {"agesMultipliers", &F::agesMultipliers, AgeFactors, Keeps, C::AgesMultipliers, OfContent},
        {"offersActiveTime", &F::offersActiveTime, OfferClocks, Keeps, C::OfferActiveClocks,
         OfContent},
        {"offersNextOfferTime", &F::offersNextOfferTime, OfferClocks, Keeps, C::OfferNextClocks,
         OfContent},
        {"boostsBought", &F::boostsBought, NoBoosts, Keeps, C::BoostsBought, OfContent},
        {"lastActiveMine", &F::_lastActiveMine, K::Constant<0>, Resets, C::MineMark},
        {"lastActiveAge", &F::_lastActiveAge, K::Constant<-1>, Resets, C::AgeMark},
        {"lastActiveAgeItem", &F::_lastActiveAgeItem, K::Constant<-1>, Resets, C::AgeItemMark},
        // -1 until the language component picks the device's.
        {"selectedLanguage", &F::_selectedLanguage, K::Constant<-1>, Keeps, C::LanguageMark},
        {"activeMissions", &F::activeMissions, FirstMissions, Resets, C::ActiveMissions},
        {"completedMissions", &F::completedMissions, None<int>, Resets, C::CompletedMissions},
        {"chestQuantities", &F::chestQuantities, NoChests, Keeps, C::ChestQuantities, OfContent},
        // The wheel fills its own lists, and draws them again when they do not fit it; -1 marks
        // an index that a prize does not use.
        {"selectedWheelRewards", &F::selectedWheelRewards, None<int>, Keeps, C::WheelKinds},
        {"selectedWheelAmount", &F::selectedWheelAmount, None<int>, Keeps, C::WheelAmounts},
        {"selectedWheelIndex1", &F::selectedWheelIndex1, None<int>, Keeps, C::WheelIndices},
        {"selectedWheelIndex2", &F::selectedWheelIndex2, None<int>, Keeps, C::WheelIndices},
        {"isClothesUnlocked", &F::isClothesUnlocked, NoClothes, Keeps, C::ClothesUnlocked,
         OfContent},
        {"equippedClothes", &F::equippedClothes, NothingWorn, Keeps, C::EquippedClothes, OfContent},
        {"sound", &F::_sound, K::Constant<true>, Keeps, C::Any},
        {"music", &F::_music, K::Constant<true>, Keeps, C::Any},
        {"isTutorial", &F::_isTutorial, K::Constant<true>, Keeps, C::Any},
        {"isDiamondUnlocked", &F::_isDiamondUnlocked, K::Constant<false>, Keeps, C::Any},
        {"tutorialStep", &F::_tutorialStep, K::Constant<0>, Keeps, C::TutorialStep},
        // Our own key beside the others: 0 letter suffixes, 1 scientific.
        {"notation", &F::_notation, K::Constant<0>, Keeps, C::Notation},
        // Our own too: the one-time hints already shown, one bit each.
        {"hintsShown", &F::_hintsShown, K::Constant<0>, Keeps, C::Count},
        // Ours too: counts and times, kept across reincarnations (the run's own are reset by
        // the statistics component).
        {"statistics", &F::statistics, None<double>, Keeps, C::Statistics},
        {"lastOnlineTime", &F::lastOnlineTime, Never, Keeps, C::Any},
    };
    return keys;
}

// The pointer leads into the static table, so it stays valid while the program runs; null means
// that no key has this exact name.
const SaveKey* FileSystem::FindKey(std::string_view name) {
    const auto keys = Keys();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const SaveKey& key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}
