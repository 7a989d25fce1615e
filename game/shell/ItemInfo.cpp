/*
 * Shows a panel about one age item: its icon and name, what it makes in what time, and a cell for
 * each mine or age its upgrade costs. Open picks the item and builds the cells once; Show fills in
 * the figures that change, and Update repeats it while the panel is open. Cells list the mines
 * first and then the ages, an order that Open and Show must share.
 */
#include "game/shell/ItemInfo.h"

#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/core/Utilities.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/shell/Language.h"

#include <cstdio>
#include <string>

namespace {

std::string Seconds(float seconds) {
    char text[32];
    // Two decimals, so 1.5 reads "1.50 s"; snprintf cuts anything longer than the buffer.
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(seconds));
    return text;
}

} // namespace

ItemInfo::ItemInfo(Views views, Deps deps) : views(views), deps(deps) {}

void ItemInfo::Awake() {
    views.panel->Hide();
}

void ItemInfo::Open(int openAge, int openIndex) {
    // An unknown item changes nothing: a panel already open keeps showing its current item.
    if (deps.controller.ageItem(openAge, openIndex) == nullptr) {
        return;
    }
    age = openAge;
    index = openIndex;
    const AgeData& data = deps.controller.ageItem(age, index)->data();
    views.icon->AddImage().picture = data.icon;
    views.name->AddText().text = Language::Pick(data.topText, deps.language.selectedLanguage());
    MakeCells(static_cast<int>(data.mines.size() + data.ages.size()));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // With two mines and one age, cell 2 takes ages[0].
        const std::string& icon =
            i < data.mines.size() ? data.mines[i]->icon : data.ages[i - data.mines.size()]->icon;
        cells[i]->GetChild(0)->AddImage().picture = icon;
    }
    // Filled in before the panel appears, so the template's own texts are not seen first.
    Show();
    views.panel->Show();
}

void ItemInfo::Close() {
    age = index = -1;
    views.panel->Hide();
}

void ItemInfo::Update(float) {
    if (isOpen()) {
        Show();
    }
}

// Old cells are destroyed and forgotten before new ones are made, so no pointer to a previous
// item's cells remains. The template needs the icon as its first child and the cost text as its
// second.
void ItemInfo::MakeCells(int count) {
    for (View* cell : cells) {
        cell->Destroy();
    }
    cells.clear();
    for (int i = 0; i < count; ++i) {
        View& cell = Instantiate(*views.needTemplate, *views.needs);
        cell.Show();
        cells.push_back(&cell);
    }
}

// Relies on a valid age and index and on cells made for that same item.
void ItemInfo::Show() {
    const AgeItem& item = *deps.controller.ageItem(age, index);
    const AgeData& data = item.data();
    // Before the first level, what the first level would make.
    const GeneralMath makes = item.ProductionAt(item.level() > 0 ? item.level() : 1);
    views.makes->AddText().text =
        "+" + Utilities::Abbreviate(makes) + " / " + Seconds(item.maxProductionTime());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool isMine = i < data.mines.size();
        // For a mine's cell this unsigned subtraction wraps round to a huge number, which does no
        // harm because j is read only when isMine is false.
        const std::size_t j = i - data.mines.size();
        const GeneralMath& cost = isMine ? item.upgradeCostMines()[i] : item.upgradeCostAges()[j];
        const bool payable = isMine ? item.CanPayMine(i) : item.CanPayAge(j);
        Text& text = cells[i]->GetChild(1)->AddText();
        text.text = Utilities::Abbreviate(cost);
        // Chosen anew on each call, so the colour follows what the player can pay while the panel
        // is open.
        text.color = payable ? AgeItem::AffordableColor : AgeItem::UnaffordableColor;
    }
}
