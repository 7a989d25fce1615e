#include "game/scenes/main/MinesScreen.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/content/PickLanguage.h"
#include "game/scenes/main/Widgets.h"

#include <string>
#include <vector>

using namespace widgets;

namespace {

constexpr float RowWidth = 1030.0f;
constexpr float RowHeight = 350.0f;

constexpr Color SliderColor{255, 193, 7, 255};
constexpr Color AutoButtonColor{30, 136, 229, 255};
constexpr Color BadgeColor{255, 111, 0, 255};

// The screen text of the level tag, which also heads the level that opens a locked mine.
constexpr const char* LevelKey = "LVL";
constexpr const char* NeedKey = "Opens when the {name} reaches level {level}";
// A locked mine's own picture shows through, dark and faded.
constexpr Color LockedTint{120, 110, 100, 150};

struct UpgradeButton {
    View* button;
    View* income;
    View* cost;
    View* arrow;
    View* buyLevels;
};

// One upgrade button: what a level adds, what it costs in the mine's own product, and the
// arrow that shows while it is affordable.
UpgradeButton AddUpgradeButton(MainViews& views, View& row, const std::string& name, float y,
                               Color color, const std::string& caption, const std::string& icon,
                               const Content& content) {
    View& button = Panel(row, name + "UpgradeButton", {330.0f, y}, {330.0f, 150.0f}, color,
                         content.ScreenPicture("button"));
    // Closed until the mine finds it affordable, which also shows the arrow.
    button.AddButton().interactable = false;
    FixedLabel(views.fixedTexts, button, name + "Caption", caption, {-40.0f, 44.0f},
               {230.0f, 44.0f}, 30.0f, TextAlignment::Left);
    Label(button, name + "IncomePrefix", {-140.0f, 2.0f}, {30.0f, 46.0f}, 36.0f, TextColor,
          TextAlignment::Left, "+");
    View& income = Label(button, name + "Income", {-10.0f, 2.0f}, {230.0f, 46.0f}, 38.0f, TextColor,
                         TextAlignment::Left);
    Picture(button, name + "CostIcon", {-130.0f, -44.0f}, {40.0f, 40.0f}, icon);
    View& cost = Label(button, name + "Cost", {-5.0f, -44.0f}, {210.0f, 44.0f}, 36.0f, TextColor,
                       TextAlignment::Left);
    View& arrow = Picture(button, name + "Arrow", {130.0f, 0.0f}, {56.0f, 72.0f},
                          content.ScreenPicture("upgradeArrow"));
    arrow.Hide();
    // Beside the caption, clear of the arrow; only the MAX amount shows it.
    View& buyLevels = Label(button, name + "BuyLevels", {88.0f, 48.0f}, {100.0f, 36.0f}, 26.0f,
                            TextColor, TextAlignment::Right);
    buyLevels.Hide();
    return {&button, &income, &cost, &arrow, &buyLevels};
}

// Adds the row's name label to `mineNames` and its fixed captions to `fixedTexts`.
MineViews BuildRow(MainViews& mainViews, View& container, const MineData& mine,
                   const MineData* previous, const Content& content) {
    MineViews views;
    View& row = container.CreateChild("MineItem");
    row.SetAnchor({0.5f, 1.0f}).SetSize({RowWidth, RowHeight});
    row.AddImage().color = RowColor;
    row.image->picture = content.ScreenPicture("mineRow");

    View& click = Panel(row, "Click", {-370.0f, 0.0f}, {270.0f, 300.0f}, PanelColor,
                        content.ScreenPicture("mineTap"));
    click.AddButton();
    views.click = &click;
    views.icon = &Picture(click, "icon", {0.0f, 14.0f}, {210.0f, 210.0f}, mine.icon);
    // A tag on the frame's lower edge, clear of the picture and of the badges that rise over it.
    View& levelBadge = Panel(click, "levelBadge", {0.0f, -118.0f}, {200.0f, 52.0f}, BadgeColor,
                             content.ScreenPicture("button"));
    levelBadge.image->raycastTarget = false;
    // The caption takes the wider part: some languages spell the level out.
    FixedLabel(mainViews.fixedTexts, levelBadge, "levelCaption", LevelKey, {-42.0f, 0.0f},
               {108.0f, 44.0f}, 26.0f, TextAlignment::Right);
    views.currentLevel = &Label(levelBadge, "currentLevel", {56.0f, 0.0f}, {80.0f, 48.0f}, 34.0f,
                                TextColor, TextAlignment::Left);

    mainViews.mineNames.push_back(&Label(row, "mineName", {-30.0f, 130.0f}, {380.0f, 44.0f}, 32.0f,
                                         DimTextColor, TextAlignment::Left));
    views.amount = &Label(row, "amount", {-30.0f, 75.0f}, {380.0f, 70.0f}, 60.0f, TextColor,
                          TextAlignment::Left);
    View& slider = Panel(row, "slider", {-105.0f, 5.0f}, {230.0f, 36.0f}, PanelColor);
    slider.image->raycastTarget = false;
    views.fill = &Stretch(Panel(slider, "fill", {}, {}, SliderColor));
    views.fill->image->raycastTarget = false;
    views.fill->image->fillAmount = 0.0f;
    // The bar fills towards the level that doubles the yield: "x2" before that level's number.
    Label(row, "nextDouble", {45.0f, 5.0f}, {70.0f, 40.0f}, 30.0f, SliderColor,
          TextAlignment::Right, "\u00d72");
    views.nextLevel = &Label(row, "nextLevel", {125.0f, 5.0f}, {90.0f, 40.0f}, 30.0f, SliderColor);

    const UpgradeButton tap =
        AddUpgradeButton(mainViews, row, "click", 80.0f, ButtonColor, "TAP", mine.icon, content);
    views.clickUpgradeButton = tap.button;
    views.clickIncome = tap.income;
    views.clickCost = tap.cost;
    views.clickArrow = tap.arrow;
    views.clickBuyLevels = tap.buyLevels;
    const UpgradeButton automatic = AddUpgradeButton(
        mainViews, row, "auto", -80.0f, AutoButtonColor, "AUTO /s", mine.icon, content);
    views.autoUpgradeButton = automatic.button;
    views.autoIncome = automatic.income;
    views.autoCost = automatic.cost;
    views.autoArrow = automatic.arrow;
    views.autoBuyLevels = automatic.buyLevels;

    // Rises on each automatic tick in the free band under the slider, so it never meets the
    // tap's text (over the mine's picture) nor a number; on a pill of its own.
    View& badge = Picture(row, "autoProductionAnim", {-90.0f, -118.0f}, {260.0f, 64.0f},
                          content.ScreenPicture("autoBadge"));
    views.autoProductionAnim = &badge;
    views.autoAnimIcon = &Picture(badge, "autoAnimIcon", {-96.0f, 0.0f}, {52.0f, 52.0f}, mine.icon);
    views.autoAnimText = &Label(badge, "autoAnimText", {30.0f, 0.0f}, {196.0f, 60.0f}, 38.0f,
                                TextColor, TextAlignment::Left);
    badge.Hide();

    // The picture carries its "x2". It rises to the middle of the mine's picture, between the
    // level tag and the tick badge.
    View& doubled = Picture(row, "doubledAnim", {-370.0f, -80.0f}, {120.0f, 120.0f},
                            content.ScreenPicture("doubledBadge"));
    doubled.scale = {0.0f, 0.0f};
    views.doubledAnim = &doubled;

    // The tap's rising text, on a pill so it reads over a light picture.
    View& floating = Label(row, "textParticleText", {}, {240.0f, 64.0f}, 44.0f);
    floating.AddImage().picture = content.ScreenPicture("autoBadge");
    floating.image->raycastTarget = false;
    views.textParticleText = &floating;

    // Last, so it covers the row and takes its presses while the mine is closed.
    // The mine itself, dimmed under its lock, and the sentence that says what opens it: the
    // mine before at a level. The first mine is never locked.
    View& lock = Cover(row, "mineLock", content.ScreenPicture("mineRow"));
    Picture(lock, "ownIcon", {-330.0f, 0.0f}, {190.0f, 190.0f}, mine.icon).image->color =
        LockedTint;
    Picture(lock, "lockIcon", {-265.0f, -65.0f}, {90.0f, 90.0f}, content.ScreenPicture("lock"));
    if (previous != nullptr) {
        Label(lock, "ownName", {110.0f, 55.0f}, {560.0f, 64.0f}, 48.0f, DimTextColor,
              TextAlignment::Left);
        Picture(lock, "needIcon", {-125.0f, -40.0f}, {80.0f, 80.0f}, previous->icon);
        Label(lock, "needText", {160.0f, -40.0f}, {470.0f, 110.0f}, 36.0f, TextColor,
              TextAlignment::Left);
    }
    views.mineLock = &lock;
    return views;
}

} // namespace

void BuildMinesScreen(MainViews& views, const Content& content) {
    View& screen = *views.minesScreen;
    Stretch(Panel(screen, "minesBackground", {}, {}, PanelColor)).image->raycastTarget = false;
    View& list = screen.CreateChild("mineList");
    list.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f})
        .SetPivot({0.5f, 0.5f})
        .SetPosition({0.0f, (FooterHeight - TopBarHeight) * 0.5f})
        .SetSize({0.0f, -(TopBarHeight + FooterHeight)});
    View& container = ScrollContent(list, "mineContainer", 24.0f, 20.0f);
    views.mineContainer = &container;

    const MineData* previous = nullptr;
    for (const MineData& mine : content.mines) {
        views.mineRows.push_back(BuildRow(views, container, mine, previous, content));
        previous = &mine;
    }
}

namespace {

// "Opens when the Forest reaches level 25", in every language.
std::vector<std::string> NeedTexts(const Content& content, const MineData& previous) {
    std::vector<std::string> texts;
    for (int l = 0; l < content.texts.languageCount(); ++l) {
        const std::string text = ScreenTexts::Fill(content.texts.Get(l, NeedKey), "{name}",
                                                   PickLanguage(previous.topText, l));
        texts.push_back(
            ScreenTexts::Fill(text, "{level}", std::to_string(previous.nextItemUnlockLevel)));
    }
    return texts;
}

} // namespace

void WireMinesScreen(const MainViews& views, const Content& content, Language& language) {
    LanguageTexts names;
    for (std::size_t i = 0; i < views.mineNames.size(); ++i) {
        names.emplace_back(views.mineNames[i], content.mines[i].topText);
        if (i > 0) {
            View& lock = *views.mineRows[i].mineLock;
            names.emplace_back(lock.Find("ownName"), content.mines[i].topText);
            names.emplace_back(lock.Find("needText"), NeedTexts(content, content.mines[i - 1]));
        }
    }
    FollowLanguage(language, names);
}
