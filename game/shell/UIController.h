#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

class ClothesManager;
class ScrollView;
class View;

// The two layers of navigation of the main scene: the strip of main screens side by side,
// slid one screen width per step by the bottom menu, and the five panels over it, at most one
// of them open. Panels whose views are absent are skipped.
class UIController : public Component {
  public:
    struct Views {
        View* shop = nullptr;
        View* missions = nullptr;
        View* profile = nullptr;
        View* collections = nullptr;
        View* wheel = nullptr;
        // The strip holding the main screens.
        View* middle = nullptr;
        // The screen-sized root: its width is the screen width.
        View* canvas = nullptr;
    };

    static UIController* instance;

    // The profile opens with the clothes menus closed; clothes may be null (no profile).
    UIController(Views views, ClothesManager* clothes);
    ~UIController() override;

    // The bottom menu's screen buttons, each with its screen index.
    void MenuButtonClick(int which);
    void ToggleShop();
    void ToggleMissions();
    void ToggleProfile();
    void ToggleCollections();
    void ToggleWheel();
    void Back();
    void CloseAll();

    int currentPosition() const { return _currentPosition; }
    float screenWidth() const { return _screenWidth; }
    bool isShopActive() const { return _isShopActive; }
    bool isMissionsActive() const { return _isMissionsActive; }
    bool isProfileActive() const { return _isProfileActive; }
    bool isCollectionsActive() const { return _isCollectionsActive; }
    bool isWheelActive() const { return _isWheelActive; }
    // The shop's list, put at its top whenever the shop opens; nullptr without one.
    ScrollView* shopList() const { return shopRect; }

    static constexpr float slideTime = 0.25f;

    // After any panel opens or closes, or the screen shown changes, however it was asked for
    // (a menu press, Escape, a tap outside, another component).
    Event<UIController> OnNavigationChange;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Closes every panel, then opens `panel` unless it was the one open; an absent panel
    // stays closed. A list to scroll is put at its top before the panel shows.
    void Toggle(View* panel, bool& isActive, ScrollView* scrollToTop = nullptr);
    void SlideScreens(int d, float t);
    // The one place a panel shows or hides.
    void SetOpen(View* panel, bool& isActive, bool open);

    Views views;
    ClothesManager* clothes;
    ScrollView* shopRect = nullptr;
    int _currentPosition = 0;
    float _screenWidth = 0.0f;
    bool _isShopActive = false;
    bool _isMissionsActive = false;
    bool _isProfileActive = false;
    bool _isCollectionsActive = false;
    bool _isWheelActive = false;
};
