#include "game/scenes/main/AgesScreen.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/Language.h"

#include <algorithm>
#include <string>

using namespace widgets;

namespace {

// The list leaves room for the top bar above, and for the age selector row and the bottom
// menu below.
constexpr float SelectorHeight = 170.0f;
constexpr float CardWidth = 1030.0f;
constexpr float CardHeight = 360.0f;
constexpr float SelectorButtonWidth = 300.0f;
constexpr float SelectorSpacing = 30.0f;

constexpr Color BannerColor{0, 0, 0, 120};

// The card's upgrade caption, a screen text; each copy of the card follows the language.
constexpr const char* UpgradeCaption = "upgradeCaption";
constexpr const char* UpgradeKey = "UPGRADE";

// One ingredient cell: child 0 the ingredient's icon, child 1 its cost.
void BuildIngredientTemplate(View& card) {
    View& cell = Box(card, "ingredientTemplate", {}, {230.0f, 64.0f});
    Picture(cell, "ingredientIcon", {-80.0f, 0.0f}, {56.0f, 56.0f}, {});
    Label(cell, "ingredientCost", {30.0f, 0.0f}, {160.0f, 56.0f}, 36.0f, TextColor,
          TextAlignment::Left);
    cell.Hide();
}

void BuildUpgradeButton(View& card, const Content& content) {
    View& button = Panel(card, "upgradeButton", {370.0f, 20.0f}, {250.0f, 170.0f}, ButtonColor,
                         content.ScreenPicture("upgradeButton"));
    // Locked until the first affordability check says otherwise.
    button.AddButton().interactable = false;
    Picture(button, "upgradeButtonImage", {0.0f, 18.0f}, {104.0f, 104.0f}, {});
    Label(button, UpgradeCaption, {0.0f, -56.0f}, {230.0f, 40.0f}, 30.0f, TextColor,
          TextAlignment::Center, UpgradeKey);
    Picture(button, "arrow", {100.0f, 50.0f}, {56.0f, 72.0f}, content.ScreenPicture("upgradeArrow"))
        .Hide();
    // In the corner the picture leaves free; only the MAX amount shows it.
    Label(button, "buyLevels", {-70.0f, 62.0f}, {100.0f, 36.0f}, 26.0f, TextColor,
          TextAlignment::Left)
        .Hide();
}

// The progress bar, and the shine that sweeps it once the cycle is at its shortest.
void BuildSlider(View& card) {
    View& slider = Panel(card, "sliderBackground", {-60.0f, -140.0f}, {860.0f, 40.0f}, PanelColor);
    slider.image->raycastTarget = false;
    View& fill = Stretch(Panel(slider, "fill", {}, {}, Color{}));
    fill.image->raycastTarget = false;
    fill.image->fillAmount = 0.0f;
    View& shine = Box(slider, "sliderAnimation", {-400.0f, 0.0f}, {60.0f, 40.0f});
    Stretch(Picture(shine, "sliderAnimBg", {}, {}, {}));
    shine.Hide();
}

// Last on the card, so it covers it and takes its presses while the item is locked.
void BuildLock(View& card, const Content& content) {
    View& lock = Cover(card, "ageLock", content.ScreenPicture("itemCard"));
    Picture(lock, "ageLockImage", {-330.0f, 0.0f}, {200.0f, 200.0f}, {});
    Picture(lock, "lockIcon", {-240.0f, -70.0f}, {80.0f, 80.0f},
            content.ScreenPicture("lockCover"));
    // What opens the item: that producer's picture, name and level.
    Picture(lock, "ageLockNeedIcon", {-40.0f, 0.0f}, {120.0f, 120.0f}, {});
    Label(lock, "ageLockNeedName", {250.0f, 38.0f}, {420.0f, 60.0f}, 44.0f, DimTextColor,
          TextAlignment::Left);
    Label(lock, "ageLockLevelText", {250.0f, -34.0f}, {420.0f, 76.0f}, 56.0f, TextColor,
          TextAlignment::Left);
}

// The card of one age item, with the names its component finds it by; the age manager copies
// it under each age's content and fills it from the definition.
View& BuildItemTemplate(View& parent, const Content& content) {
    View& card = parent.CreateChild("ageItemTemplate");
    card.SetAnchor({0.5f, 1.0f}).SetSize({CardWidth, CardHeight});
    Stretch(Panel(card, "background", {}, {}, Color{})).image->raycastTarget = false;
    Picture(card, "icon", {-390.0f, 40.0f}, {210.0f, 210.0f}, {});
    Label(card, "levelText", {-390.0f, -85.0f}, {220.0f, 50.0f}, 38.0f);
    Label(card, "itemName", {-20.0f, 148.0f}, {340.0f, 40.0f}, 32.0f, DimTextColor,
          TextAlignment::Left);
    Picture(card, "littleIcon", {-230.0f, 100.0f}, {56.0f, 56.0f}, {});
    Label(card, "amountText", {-20.0f, 100.0f}, {340.0f, 64.0f}, 56.0f, TextColor,
          TextAlignment::Left);
    Label(card, "productionCaption", {-180.0f, 48.0f}, {30.0f, 40.0f}, 32.0f, DimTextColor,
          TextAlignment::Center, "+");
    Label(card, "productionText", {0.0f, 48.0f}, {340.0f, 44.0f}, 36.0f, DimTextColor,
          TextAlignment::Left);
    // Opens the item's info card.
    Picture(card, "info", {460.0f, 140.0f}, {60.0f, 60.0f}, {}).AddButton();
    TwoColumnGrid(card, "ingredientsContainer", {0.0f, -40.0f}, {560.0f, 140.0f}, {240.0f, 64.0f},
                  8.0f);
    BuildIngredientTemplate(card);
    BuildUpgradeButton(card, content);
    BuildSlider(card);
    BuildLock(card, content);
    card.Hide();
    return card;
}

// One page per age: a banner with the age's picture. The items live in the shared list below,
// where the game controller shows only those of the visible age.
void BuildPages(MainViews& views, View& screen, const Content& content) {
    View& pages = Stretch(screen.CreateChild("ages"));
    for (int age = 0; age < content.AgeLength(); ++age) {
        View& page = Stretch(pages.CreateChild(std::to_string(age)));
        View& banner = Panel(page, "banner", {0.0f, 1920.0f * 0.5f - TopBarHeight - 50.0f},
                             {1080.0f, 90.0f}, BannerColor);
        banner.image->raycastTarget = false;
        Picture(banner, "ageIcon", {-220.0f, 0.0f}, {80.0f, 80.0f},
                content.ageButtonIcons[static_cast<std::size_t>(age)]);
        Label(banner, "ageName", {60.0f, 0.0f}, {480.0f, 80.0f}, 48.0f, TextColor,
              TextAlignment::Left);
        // Only the first age's page shows at start.
        page.scale = age == 0 ? Vec2{1.0f, 1.0f} : Vec2{0.0f, 0.0f};
        views.ages.push_back(&page);
    }
}

void BuildItemLists(MainViews& views, View& screen, const Content& content) {
    constexpr float top = TopBarHeight + 100.0f;
    constexpr float bottom = FooterHeight + SelectorHeight;
    View& list = screen.CreateChild("ageList");
    list.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPosition({0.0f, (bottom - top) * 0.5f})
        .SetSize({0.0f, -(top + bottom)});
    View& contents = ScrollContent(list, "ageContents", 0.0f, 20.0f);
    // A hidden age's cards take no room, so the list holds the visible age alone.
    for (int age = 0; age < content.AgeLength(); ++age) {
        View& items = contents.CreateChild(std::to_string(age));
        items.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
        LayoutGroup& layout = items.AddLayoutGroup();
        layout.spacing = 24.0f;
        layout.fitContent = true;
        views.ageContents.push_back(&items);
    }
    views.ageItemTemplate = &BuildItemTemplate(screen, content);
}

// The selector row, and over it the row of lock covers, one over each button. Every button
// starts locked: the game controller opens those of the ages reached.
void BuildSelector(MainViews& views, View& screen, const Content& content) {
    const auto row = [&screen](const std::string& name) -> View& {
        View& view = screen.CreateChild(name);
        view.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f})
            .SetPivot({0.5f, 0.0f})
            .SetPosition({0.0f, FooterHeight})
            .SetSize({0.0f, SelectorHeight});
        return view;
    };
    View& buttons = row("ageButtons");
    View& locks = row("ageLocks");
    // Placed by hand, not by a layout group: a lock that hides must leave the others where
    // they are, over their own buttons.
    const int count = content.AgeLength();
    // As many ages as there are share the row's width.
    const float pitch = std::min(SelectorButtonWidth + SelectorSpacing,
                                 ReferenceWidth / static_cast<float>(std::max(count, 1)));
    const float width = pitch - SelectorSpacing;
    for (int age = 0; age < count; ++age) {
        const std::string name = std::to_string(age);
        const Vec2 at{(static_cast<float>(age) - static_cast<float>(count - 1) * 0.5f) * pitch,
                      0.0f};
        View& button = Panel(buttons, name, at, {width, 150.0f}, PanelColor,
                             content.ScreenPicture("buyButton"));
        button.AddButton().interactable = false;
        Picture(button, "ageButtonIcon", {}, {std::min(130.0f, width - 20.0f), 130.0f},
                content.ageButtonIcons[static_cast<std::size_t>(age)]);
        View& lock =
            Panel(locks, name, at, {width, 150.0f}, CoverColor, content.ScreenPicture("buyButton"));
        // What opens the age: the picture and level of its first item's opener.
        const auto items = content.ItemsOfAge(age);
        if (items.empty()) {
            Picture(lock, "lockIcon", {}, {90.0f, 90.0f}, content.ScreenPicture("lockCover"));
        } else {
            const AgeData::UnlockNeed& need = items.front()->unlockNeed;
            Picture(lock, "lockIcon", {-width * 0.5f + 34.0f, 40.0f}, {52.0f, 52.0f},
                    content.ScreenPicture("lockCover"));
            Picture(lock, "needIcon", {0.0f, 18.0f}, {84.0f, 84.0f}, need.icon);
            Label(lock, "needLevel", {0.0f, -50.0f}, {width - 10.0f, 40.0f}, 30.0f, TextColor,
                  TextAlignment::Center, "LVL." + std::to_string(need.level));
        }
        views.ageButtons.push_back(&button);
        views.ageLocks.push_back(&lock);
    }
}

} // namespace

void BuildAgesScreen(MainViews& views, const Content& content) {
    View& screen = *views.agesScreen;
    View& background = Stretch(screen.CreateChild("agesBackground"));
    background.AddImage().picture =
        content.ageBackgrounds.empty() ? std::string() : content.ageBackgrounds.front();
    background.image->raycastTarget = false;
    views.agesBackground = &background;
    BuildPages(views, screen, content);
    BuildItemLists(views, screen, content);
    BuildSelector(views, screen, content);
}

void WireAgesScreen(const MainViews& views, const Content& content, Language& language) {
    LanguageTexts texts;
    for (std::size_t age = 0; age < views.ageContents.size(); ++age) {
        if (age < views.ages.size() && age < content.ageNames.size()) {
            texts.emplace_back(views.ages[age]->Find("ageName"), content.ageNames[age]);
        }
        const View& items = *views.ageContents[age];
        const auto definitions = content.ItemsOfAge(static_cast<int>(age));
        for (int i = 0; i < items.childCount() && i < static_cast<int>(definitions.size()); ++i) {
            View& card = *items.GetChild(i);
            const AgeData& item = *definitions[static_cast<std::size_t>(i)];
            language.AddFixedText(*card.Find(UpgradeCaption), UpgradeKey);
            texts.emplace_back(card.Find("itemName"), item.topText);
            texts.emplace_back(card.Find("ageLockNeedName"), item.unlockNeed.name);
        }
    }
    FollowLanguage(language, texts);
}
