#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"
#include "game/core/GeneralMath.h"

#include <functional>
#include <string>
#include <vector>

class AgeItem;
class FileSystem;
class MineItem;
class Tweens;
class View;
struct AgeData;
struct MineData;

// The three modal popups over one shared backdrop: the unlock popup, the reincarnation popup
// and the offline-earnings popup. It follows every producer: their offline earnings, reported
// while they are being created, become rows, and their unlocks shown to the player open the
// unlock popup. Before its first frame the manager opens the offline popup when the game was
// away long enough, and its two controls pay every row out, mines first.
class PopupManager : public Component {
  public:
    struct Deps {
        FileSystem& store;
        Tweens& tweens;
    };
    struct Views {
        View* panel = nullptr; // the shared backdrop
        View* popUp = nullptr; // the unlock popup
        View* reincarnatePopup = nullptr;
        View* icon = nullptr;
        View* header = nullptr;
        View* mainText = nullptr;
        View* okButton = nullptr;
        // One row: child 0 an image, child 1 a text label.
        View* offlineItemTemplate = nullptr;
        View* offlinePopUp = nullptr;
        View* offlineTimeText = nullptr;
        View* itemContainer = nullptr;
        View* itemContainerSR = nullptr;
        View* doubleButton = nullptr;
    };

    // Shorter time away opens no offline popup.
    static constexpr double MinOfflineSeconds = 10.0;

    static PopupManager* instance;

    PopupManager(Deps deps, Views views, float popTime);

    // Before the producer is created in the scene: it reports while it is.
    void Follow(MineItem& mine);
    void Follow(AgeItem& item);
    ~PopupManager() override;

    void Open(const MineData& data);
    void Open(const AgeData& data);
    void Disappear();
    void OpenReincarnation();
    void DisappearReincarnation();

    void AddOfflineData(const MineData& mineData, GeneralMath product);
    void AddOfflineData(const AgeData& ageData, GeneralMath product);
    void OpenOffline();
    void TakeOffline();
    void DoubleOffline();

    const std::vector<int>& offlineMines() const { return _offlineMines; }
    const std::vector<int>& offlineAges() const { return _offlineAges; }
    const std::vector<int>& offlineAgeItem() const { return _offlineAgeItem; }
    float popTime() const { return _popTime; }

    // Raised when the unlock popup of the item named "Cave" has closed: the tutorial waits
    // for it.
    Event<PopupManager> OnCavePopupClosed;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OpenUnlock(const std::string& icon, const std::vector<std::string>& topText,
                    const std::vector<std::string>& mainText);
    void AddOfflineRow(const std::string& icon, const GeneralMath& product);
    void GiveOfflineRewards(bool isDoubled);
    // Shows the backdrop and scales the popup in; then runs onShown.
    void Appear(View& popup, std::function<void()> onShown);
    // Scales the popup out; then hides it and the backdrop and runs onHidden.
    void Vanish(View& popup, std::function<void()> onHidden);
    void SetOkInteractable(bool interactable);

    MineItem* FollowedMine(int index) const;
    AgeItem* FollowedAgeItem(int age, int index) const;

    Deps deps;
    Views views;
    float _popTime;
    std::vector<MineItem*> followedMines;
    std::vector<AgeItem*> followedAgeItems;
    std::vector<Subscription> producerEvents;
    std::vector<int> _offlineMines;
    std::vector<int> _offlineAges;
    std::vector<int> _offlineAgeItem;
    bool isTutorial = false;
    bool isPaid = false;
};
