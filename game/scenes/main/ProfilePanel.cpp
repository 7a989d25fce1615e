/*
 * Lays out the profile screen and connects its slot buttons. The build step hangs the avatar, slot
 * buttons, menus and a hidden cell template under `views.profile`, which must already exist, and
 * records in `views.clothesViews` the views that change with the clothes. Wiring comes second,
 * since it walks the `clothesMenuButtons` that the build step fills. A slot's number is its place
 * in that list: 0 head, 1 top, 2 bottom.
 */
#include "game/scenes/main/ProfilePanel.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

#include <string>

using namespace widgets;

namespace {

// Shared by the grid and the template, so a cell is as large as the place the grid gives it.
constexpr Vec2 CellSize{170.0f, 170.0f};
// Over a locked cell: dark enough that the item reads as not yours yet.
constexpr Color LockTint{26, 20, 16, 200};

void BuildAvatar(MainViews& views, View& panel, const Content& content) {
    View& frame = Panel(panel, "avatar", {-230.0f, 120.0f}, {480.0f, 560.0f}, PanelColor,
                        content.ScreenPicture("rowBackground"));
    ClothesManager::Views& clothes = views.clothesViews;
    // Drawn from the feet up, so the hat sits over the face.
    // Nothing shows until the slot is worn.
    const std::string blank = content.ScreenPicture("blank");
    clothes.bottom = &Picture(frame, "bottom", {0.0f, -180.0f}, {180.0f, 180.0f}, blank);
    clothes.top = &Picture(frame, "top", {0.0f, -50.0f}, {240.0f, 240.0f}, blank);
    // Not recorded in `clothes`, since the face does not depend on what is worn. It has to stay
    // between the top and the head, because later children are drawn over earlier ones.
    Picture(frame, "face", {0.0f, 110.0f}, {160.0f, 160.0f}, content.ScreenPicture("avatarFace"));
    clothes.head = &Picture(frame, "head", {0.0f, 200.0f}, {180.0f, 140.0f}, blank);
}

void BuildSlotButtons(MainViews& views, View& panel, const Content& content) {
    const char* const keys[] = {"Head", "Top", "Bottom"};
    const char* const names[] = {"activeHead", "activeTop", "activeBottom"};
    // The three arrays run in step, one entry per slot. This one holds addresses of fields, so the
    // loop can store each picture in the field of its slot.
    View** displays[] = {&views.clothesViews.activeHead, &views.clothesViews.activeTop,
                         &views.clothesViews.activeBottom};
    for (int slot = 0; slot < 3; ++slot) {
        // Gives 310, 120 and -70: buttons 175 high in steps of 190 leave gaps of 15, and the
        // middle one is level with the avatar's frame.
        const float y = 310.0f - 190.0f * static_cast<float>(slot);
        View& button = Panel(panel, "ToggleMenu" + std::to_string(slot), {300.0f, y},
                             {360.0f, 175.0f}, RowColor, content.ScreenPicture("rowBackground"));
        button.AddButton();
        *displays[slot] = &Picture(button, names[slot], {-90.0f, 0.0f}, {150.0f, 150.0f},
                                   content.ScreenPicture("emptySlot"));
        FixedLabel(views.fixedTexts, button, "slotName", keys[slot], {80.0f, 0.0f}, {190.0f, 80.0f},
                   44.0f);
        views.clothesMenuButtons.push_back(&button);
    }
}

View& BuildMenu(View& panel, const std::string& name, const Content& content) {
    // The three menus share this place, so two shown together would cover each other.
    View& menu = Panel(panel, name, {0.0f, -545.0f}, {1020.0f, 560.0f}, PanelColor,
                       content.ScreenPicture("rowBackground"));
    return menu;
}

// The cells of one slot, five to a row.
View* BuildContainer(View& menu, const std::string& name) {
    View& container = Box(menu, name, {0.0f, 0.0f}, {960.0f, 520.0f});
    LayoutGroup& grid = container.AddLayoutGroup();
    grid.direction = LayoutDirection::Grid;
    grid.cellSize = CellSize;
    // Five columns take 12 + 5 * 170 + 4 * 22 = 950 of the container's 960, so a larger cell or
    // gap would not fit. Two rows end at 382; a third would reach 574, past the height of 520.
    grid.columns = 5;
    grid.spacing = 22.0f;
    grid.padding.top = 20.0f;
    grid.padding.left = 12.0f;
    return &container;
}

// A cell: its button on the root, white until worn; the lock goes when the item is won.
View* BuildCellTemplate(View& panel, const Content& content) {
    View& holder = Box(panel, "ClothesManager", {}, {});
    View& cell = Box(holder, "itemTemplate", {}, CellSize);
    cell.AddButton();
    // Raycasts are off here and on the lock sheet, so that neither takes the press meant for the
    // button on the cell's root.
    Stretch(Panel(cell, "background", {}, {}, Color{}, content.ScreenPicture("clothesCell")))
        .image->raycastTarget = false;
    Picture(cell, "icon", {}, {130.0f, 130.0f}, {});
    View& lock =
        Stretch(Panel(cell, "itemLock", {}, {}, LockTint, content.ScreenPicture("clothesCell")));
    lock.image->raycastTarget = false;
    Picture(lock, "lock", {}, {80.0f, 80.0f}, content.ScreenPicture("lockCover"));
    cell.Hide();
    return &cell;
}

} // namespace

void BuildProfilePanel(MainViews& views, const Content& content) {
    View& panel = *views.profile;
    Stretch(Panel(panel, "profileBackground", {}, {}, PanelColor,
                  content.ScreenPicture("panelBackground")));
    FixedLabel(views.fixedTexts, panel, "profileHeading", "Profile", {0.0f, 450.0f},
               {600.0f, 100.0f}, 64.0f);
    ClothesManager::Views& clothes = views.clothesViews;
    clothes.profileHead = &Panel(panel, "profileHead", {-420.0f, 450.0f}, {110.0f, 110.0f}, Color{},
                                 content.ScreenPicture("avatarBadge"));
    BuildAvatar(views, panel, content);
    BuildSlotButtons(views, panel, content);
    View& head = BuildMenu(panel, "headMenu", content);
    View& top = BuildMenu(panel, "topMenu", content);
    View& bottom = BuildMenu(panel, "bottomMenu", content);
    clothes.headMenu = &head;
    clothes.topMenu = &top;
    clothes.bottomMenu = &bottom;
    clothes.headContainer = BuildContainer(head, "headContainer");
    clothes.topContainer = BuildContainer(top, "topContainer");
    clothes.bottomContainer = BuildContainer(bottom, "bottomContainer");
    clothes.itemTemplate = BuildCellTemplate(panel, content);
}

void WireProfilePanel(const MainViews& views, ClothesManager& clothes) {
    for (std::size_t slot = 0; slot < views.clothesMenuButtons.size(); ++slot) {
        // `slot` is copied because the loop is long over when a press comes; `clothes` is held by
        // reference and must outlive these listeners.
        views.clothesMenuButtons[slot]->AddButton().AddListener(
            [&clothes, slot] { clothes.ToggleMenu(static_cast<int>(slot)); });
    }
}
