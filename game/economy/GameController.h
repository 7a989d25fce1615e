#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/core/GeneralMath.h"
#include "game/economy/AgeInfo.h"

#include <string>
#include <vector>

class AgeItem;
class FileSystem;
class MineItem;
class SoundPlayer;
class View;

// The one registry of the main scene's producers: the mines by position and the age items by
// age and position. Everything else reaches a producer through it, by index. It also owns the
// unlock chain (last open mine, age and age item, saved at once on each change), the age
// selector buttons, which age page is shown, and the music of each age. It listens to every
// producer it registers for the levels that open the next one.
class GameController : public Component {
  public:
    struct Deps {
        FileSystem& store;
        SoundPlayer& sounds;
    };
    // The views and authored values the controller drives; arrays are indexed by age.
    struct Views {
        std::vector<View*> ages;       // one page per age: scale 1 shown, 0 hidden
        std::vector<View*> ageLocks;   // the lock cover on each selector button
        std::vector<View*> ageButtons; // the age selector buttons
        View* agesBackground = nullptr;
        View* mineContainer = nullptr;  // its children are the mines, in mine order
        std::vector<View*> ageContents; // per age, the parent of its item views
    };
    struct Settings {
        std::vector<std::string> ageBackgrounds;
        std::vector<std::string> ageMusics;
        std::vector<std::string> ageCompletedSounds;
    };

    static GameController* instance;

    // mines[i] is the component of child i of the mine container; ageItems[a][j] that of child
    // j of ageContents[a]. They are registered at creation, before the mines themselves are.
    GameController(Deps deps, Views views, Settings settings, std::vector<MineItem*> mines,
                   std::vector<std::vector<AgeItem*>> ageItems);
    ~GameController() override;

    bool Check(int index, GeneralMath amount) const;
    bool Check(int age, int index, GeneralMath amount) const;
    bool CheckProduct(int index, GeneralMath amount) const;
    bool CheckProduct(int age, int index, GeneralMath amount) const;
    bool CheckLevel(int index, int lv) const;
    bool CheckLevel(int age, int index, int lv) const;
    int GetLevel(int index) const;
    int GetLevel(int age, int index) const;
    GeneralMath GetMissionProduct(int index) const;
    GeneralMath GetMissionProduct(int age, int index) const;
    void Buy(int index, GeneralMath amount);
    void Buy(int age, int index, GeneralMath amount);
    void GiveOfflineRewards(int mine, bool isDoubled);
    void GiveOfflineRewards(int age, int index, bool isDoubled);
    void AddMission(int mine, int missionId);
    void RemoveMission(int mine, int missionId);
    void AddMission(int age, int index, int missionId);
    void RemoveMission(int age, int index, int missionId);

    void UnlockMine(int index, bool isPopUp);
    void UnlockAge(int age, bool isPopUp);
    void UnlockAgeItem(int index, bool isPopUp);
    void UnlockAgeItemStart(int index, bool isPopUp);
    // An item's request for the next item of its own age: ignored unless that age is the
    // current one, so an earlier age's item never opens a later age's items.
    void UnlockAgeItem(int age, int index, bool isPopUp);
    void UnlockAgeItemStart(int age, int index, bool isPopUp);
    void HandleAgeButtons();
    void AgeChangeButton(int clicked);
    // Every registered producer redraws its numbers, after the notation changed.
    void ShowNumbers();

    int lastActiveMine() const { return _lastActiveMine; }
    int lastActiveAge() const { return _lastActiveAge; }
    int lastActiveAgeItem() const { return _lastActiveAgeItem; }
    int visibleAge() const { return _visibleAge; }
    int ageLength() const { return _ageLength; }
    int mineLength() const { return _mineLength; }
    MineItem* mine(int index) const;
    // nullptr outside the registered range.
    AgeItem* ageItem(int age, int index) const;
    const std::vector<AgeInfo>& ageInfos() const { return _ageInfos; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void lastActiveMine(int value);
    void lastActiveAge(int value);
    void lastActiveAgeItem(int value);

    // The open mine or age item at an address, or nullptr when it is closed or not there.
    MineItem* OpenMine(int index) const;
    AgeItem* OpenAgeItem(int age, int index) const;
    int ItemCount(int age) const;
    void SetItemsEnabled(int age, bool enabled);
    void HandleMusics();
    void Listen(MineItem& mine);
    void Listen(AgeItem& item);
    // An item's unlock level: the next item of its age, or the next age for the age's last.
    void NextAfter(const AgeItem& item, bool isStart);

    Deps deps;
    Views views;
    Settings settings;
    std::vector<MineItem*> mineComponents;
    std::vector<std::vector<AgeItem*>> ageItemComponents;

    std::vector<MineItem*> mines;
    std::vector<Subscription> producerEvents;
    std::vector<AgeInfo> _ageInfos;
    int _ageLength = 0;
    int _mineLength = 0;
    int _lastActiveMine = 0;
    int _lastActiveAge = -1;
    int _lastActiveAgeItem = -1;
    int _visibleAge = 0;
};
