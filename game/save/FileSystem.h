#pragma once

#include "engine/device/DateTime.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/storage/DataDirectory.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/SaveContentCounts.h"
#include "game/save/SaveKey.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The save store: owns every saved value while the game runs and is the only code that
// touches save files, one file per key. Other components keep references to its lists and
// change them in place; a save group then writes whatever they hold.
class FileSystem : public Component {
  public:
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static FileSystem* instance;

    // The counts come from the authored content; the store never changes them.
    explicit FileSystem(SaveContentCounts content);
    ~FileSystem() override;

    const SaveContentCounts content;

    std::vector<Age> ages;
    std::vector<Mine> mines;
    std::vector<Collection> collections;
    std::vector<double> mineMultipliers;
    std::vector<double> agesMultipliers;
    std::vector<bool> boostsBought;
    std::vector<int> completedMissions;
    std::vector<int> activeMissions;
    std::vector<int> chestQuantities;
    std::vector<int> selectedWheelRewards;
    std::vector<int> selectedWheelAmount;
    std::vector<int> selectedWheelIndex1;
    std::vector<int> selectedWheelIndex2;
    std::vector<bool> isClothesUnlocked;
    std::vector<int> equippedClothes;
    std::vector<float> offersActiveTime;
    std::vector<float> offersNextOfferTime;

    TimeSpan timeDifference{0};

    // What the player must be told: a key that could not be written (it is written again at
    // every later save until it is), or a file that could not be read and was kept aside.
    struct Problem {
        enum class Kind { SaveFailed, KeptAside } kind;
        std::string detail; // the file and the system's reason
    };
    // The latest problem not yet mended; a failed save is mended once every key is written.
    const std::optional<Problem>& problem() const { return _problem; }
    // Raised whenever problem() changes.
    Event<FileSystem> OnProblemChange;

    // Properties that write their key at once when the value changes.
    int gold() const { return _gold; }
    void gold(int value) { Set(_gold, value, "gold"); }
    int selectedLanguage() const { return _selectedLanguage; }
    void selectedLanguage(int value) { Set(_selectedLanguage, value, "selectedLanguage"); }
    int lastActiveMine() const { return _lastActiveMine; }
    void lastActiveMine(int value) { Set(_lastActiveMine, value, "lastActiveMine"); }
    int lastActiveAge() const { return _lastActiveAge; }
    void lastActiveAge(int value) { Set(_lastActiveAge, value, "lastActiveAge"); }
    int lastActiveAgeItem() const { return _lastActiveAgeItem; }
    void lastActiveAgeItem(int value) { Set(_lastActiveAgeItem, value, "lastActiveAgeItem"); }
    int ticket() const { return _ticket; }
    void ticket(int value) { Set(_ticket, value, "ticket"); }
    int prestige() const { return _prestige; }
    void prestige(int value) { Set(_prestige, value, "prestige"); }
    int tutorialStep() const { return _tutorialStep; }
    void tutorialStep(int value) { Set(_tutorialStep, value, "tutorialStep"); }
    bool sound() const { return _sound; }
    void sound(bool value) { Set(_sound, value, "sound"); }
    bool music() const { return _music; }
    void music(bool value) { Set(_music, value, "music"); }
    bool isTutorial() const { return _isTutorial; }
    void isTutorial(bool value) { Set(_isTutorial, value, "isTutorial"); }
    bool isDiamondUnlocked() const { return _isDiamondUnlocked; }
    void isDiamondUnlocked(bool value) { Set(_isDiamondUnlocked, value, "isDiamondUnlocked"); }
    // Our own key beside the others: 0 letter suffixes, 1 scientific.
    int notation() const { return _notation; }
    void notation(int value) { Set(_notation, value, "notation"); }

    // File primitives. Save returns false (and logs) when the file could not be written; the
    // old file is then left as it was. Load gives the type's default for a missing file, and
    // for a file it cannot read, which it moves aside as KEY.save.corrupt.
    template <class T> bool Save(const T& pData, const std::string& pPath);
    template <class T> T Load(const std::string& pPath);
    bool Exists(const std::string& path) const;
    void Delete(const std::string& pPath);

    void Initialize();
    bool InitialCheck() const;
    void Load();
    void ClampMarks();
    void GetTimeDifference();
    void CheckArrays();
    // Raises the prestige level and deletes the reset keys; from then on this store writes none
    // of them again, so only the next scene's store can.
    void Reincarnate();
    static const std::vector<std::string>& ReincarnationKeys();

    // Save groups; each returns whether every one of its keys was written.
    bool SaveAll();
    bool SaveMinesAndAges();
    bool SaveMissions();
    bool SaveMultipliers();
    bool SaveBoughtBoosts();
    bool SaveOffers();
    bool SaveChests();
    bool SaveWheel();
    bool SaveClothes();
    bool SaveCollections();

    // The key table: every key, in the order the store saves them, then "lastOnlineTime".
    static std::span<const SaveKey> Keys();
    static const SaveKey* FindKey(std::string_view name);

  protected:
    // Loads the saved game, or starts a new one, before any other component reads `instance`.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    std::optional<DataDirectory> directory;

    // Their defaults are set by Initialize.
    int _gold{};
    int _selectedLanguage{};
    int _lastActiveMine{};
    int _lastActiveAge{};
    int _lastActiveAgeItem{};
    int _ticket{};
    int _prestige{};
    int _tutorialStep{};
    bool _sound{};
    bool _music{};
    bool _isTutorial{};
    bool _isDiamondUnlocked{};
    int _notation{};
    DateTime lastOnlineTime;
    std::optional<Problem> _problem;
    std::vector<std::string> unsaved; // keys whose last write failed, oldest first
    bool retrying = false;
    bool isReincarnated = false;

    // Finishes what a crash interrupted before anything is read.
    void RecoverFolder();
    void KeepBackup();
    void SaveLastOnlineTime();
    void KeepAside(const std::string& file, const std::string& what, const std::string& reason);
    void Report(Problem::Kind kind, const std::string& detail);
    void Saved(const std::string& key, bool written);
    template <class T> void Set(T& field, T value, const char* key);
    template <class T> std::optional<T> TryLoad(const std::string& key);
    static bool IsReincarnationKey(const std::string& key);
    bool SaveKeys(std::initializer_list<const char*> keys);
    bool SaveKeyField(const SaveKey& key);
    void LoadKeyField(const SaveKey& key);
};

template <class T> void FileSystem::Set(T& field, T value, const char* key) {
    if (field == value) {
        return;
    }
    field = value;
    Save(field, key);
}
