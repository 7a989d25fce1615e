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
// change them in place. Nothing reaches the disk until a commit: a player action commits when
// it is done, and the store commits what changed every few seconds of play and when the game
// goes to the background or quits. A commit writes every key that changed as one group, all
// of them or none, so a crash leaves the state before an action or after it.
class FileSystem : public Component {
  public:
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static FileSystem* instance;

    // The autosave's period when the content names none.
    static constexpr float DefaultAutosaveSeconds = 5.0f;
    // However long its frames, an autosave waits at least this many of them: a run that skips
    // days in large steps is not bound by the disk, and a phone at 60 frames a second never
    // meets it.
    static constexpr int MinAutosaveFrames = 60;

    // The counts come from the authored content; the store never changes them.
    explicit FileSystem(SaveContentCounts content, float autosaveSeconds = DefaultAutosaveSeconds);
    ~FileSystem() override;

    const SaveContentCounts content;

    std::vector<Age> ages;
    std::vector<Mine> mines;
    std::vector<Collection> collections;
    std::vector<double> mineMultipliers;
    std::vector<double> agesMultipliers;
    // Our own: the player's statistics, laid out by the statistics component.
    std::vector<double> statistics;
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

    // What the player must be told: a commit that could not be written (every later commit
    // writes its keys again until they are), or a file that could not be read and was kept
    // aside.
    struct Problem {
        enum class Kind { SaveFailed, KeptAside } kind;
        std::string detail; // the file and the system's reason
    };
    // The latest problem not yet mended; a failed save is mended once a commit is written.
    const std::optional<Problem>& problem() const { return _problem; }
    // Raised whenever problem() changes.
    Event<FileSystem> OnProblemChange;

    // Properties; a change reaches the disk with the next commit.
    int gold() const { return _gold; }
    void gold(int value) { _gold = value; }
    int selectedLanguage() const { return _selectedLanguage; }
    void selectedLanguage(int value) { _selectedLanguage = value; }
    int lastActiveMine() const { return _lastActiveMine; }
    void lastActiveMine(int value) { _lastActiveMine = value; }
    int lastActiveAge() const { return _lastActiveAge; }
    void lastActiveAge(int value) { _lastActiveAge = value; }
    int lastActiveAgeItem() const { return _lastActiveAgeItem; }
    void lastActiveAgeItem(int value) { _lastActiveAgeItem = value; }
    int ticket() const { return _ticket; }
    void ticket(int value) { _ticket = value; }
    int prestige() const { return _prestige; }
    void prestige(int value) { _prestige = value; }
    int tutorialStep() const { return _tutorialStep; }
    void tutorialStep(int value) { _tutorialStep = value; }
    bool sound() const { return _sound; }
    void sound(bool value) { _sound = value; }
    bool music() const { return _music; }
    void music(bool value) { _music = value; }
    bool isTutorial() const { return _isTutorial; }
    void isTutorial(bool value) { _isTutorial = value; }
    bool isDiamondUnlocked() const { return _isDiamondUnlocked; }
    void isDiamondUnlocked(bool value) { _isDiamondUnlocked = value; }
    // Our own key beside the others: 0 letter suffixes, 1 scientific.
    int notation() const { return _notation; }
    void notation(int value) { _notation = value; }
    // Bit i set: the content's hint i was shown.
    int hintsShown() const { return _hintsShown; }
    void hintsShown(int value) { _hintsShown = value; }

    // Writes every key whose value changed since it was last written, in one group (a
    // journaled write when there are several), and returns whether it was written. Inside a
    // Group it waits for the outermost group's end. A failed commit leaves every file as it
    // was; the next one writes its keys again.
    bool Commit();

    // Holds the commits of the components a player action goes through until the action is
    // done, then commits once: the action reaches the disk whole. The outermost group commits
    // when it ends; autosave, the background and quitting wait for it too.
    class Group {
      public:
        explicit Group(FileSystem& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

      private:
        FileSystem& store;
    };

    void Initialize();
    bool InitialCheck() const;
    void Load();
    void ClampMarks();
    void ClampCounts();
    void GetTimeDifference();
    void CheckArrays();
    // Raises the prestige level and removes the reset keys at the next commit; from then on
    // this store writes none of them again, so only the next scene's store can.
    void Reincarnate();
    static const std::vector<std::string>& ReincarnationKeys();

    // The key table: every key, in the order the store saves them, then "lastOnlineTime".
    static std::span<const SaveKey> Keys();
    static const SaveKey* FindKey(std::string_view name);

  protected:
    // Loads the saved game, or starts a new one, before any other component reads `instance`.
    void Awake() override;
    void Update(float dt) override;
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
    int _hintsShown{};
    DateTime lastOnlineTime;
    std::optional<Problem> _problem;
    const float autosaveSeconds;
    float sinceAutosave = 0.0f;
    int framesSinceAutosave = 0;
    // What each key's file holds as last written or read, by key table position; empty when
    // unknown, so the next commit writes it.
    std::vector<std::optional<std::vector<std::uint8_t>>> written;
    int groups = 0; // Groups open; the last one to end commits
    bool isReincarnated = false;
    bool removeResetKeys = false; // the reset keys' files go with the next commit

    // Finishes what a crash interrupted before anything is read.
    void RecoverFolder();
    void KeepBackup();
    void SaveLastOnlineTime();
    bool WriteChanged();
    void KeepAside(const std::string& file, const std::string& what, const std::string& reason);
    void Report(Problem::Kind kind, const std::string& detail);
    template <class T> std::optional<T> TryLoad(const std::string& key);
    bool Exists(const std::string& key) const;
    void LoadKeyField(std::size_t position);
};
