/*
 * Drives one mission's row from filling to payout. The constructor finds the row's parts and wires
 * the check button to Collect. Prepare must come next, because it sets the _data that the progress
 * and payout code dereferences. Each HandleGUI pass then redraws the progress through Check and,
 * once the target is met, switches the row to its done look and enables the button. Collect pays,
 * detaches the mission from its producer, destroys the row and tells the owner.
 */
#include "game/progression/MissionItem.h"

#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/core/Saturating.h"
#include "game/core/Utilities.h"
#include "game/economy/GameController.h"
#include "game/economy/Wallet.h"

#include <stdexcept>
#include <utility>

namespace {

View& Part(View& row, const char* name) {
    View* found = FindPath(row, name);
    // Throwing here makes a row with a missing child fail during construction, with the child's
    // name in the message, so the part pointers need no null checks later.
    if (found == nullptr) {
        throw std::logic_error(std::string("a mission row has no ") + name);
    }
    return *found;
}

void SetText(View* view, const std::string& text) {
    view->AddText().text = text;
}

} // namespace

MissionItem::MissionItem(Deps deps, View& row, const Pictures& pictures)
    : deps(std::move(deps)), _row(row), pictures(pictures) {
    icon = &Part(row, "icon");
    leftBg = &Part(row, "leftBg");
    checkBg = &Part(row, "checkBg");
    fill = &Part(row, "fill");
    missionText = &Part(row, "missionText");
    missionWords = &Part(row, "missionWords");
    sliderText = &Part(row, "sliderText");
    rewardText = &Part(row, "rewardText");
    checkButton = &Part(row, "checkButton");
    tick = &Part(*checkButton, "tick");
    // The listener captures this, so the item has to stay alive as long as its button can be
    // pressed.
    checkButton->AddButton().AddListener([this] { Collect(); });
}

void MissionItem::Prepare(const MissionData& missionData) {
    _data = &missionData;
    _type = missionData.type;
    checkButton->AddButton().interactable = false;
    // The mine wins when it is set; otherwise ageMission is dereferenced unchecked, so a mission
    // needs one of the two.
    const bool isMine = missionData.mineMission != nullptr;
    icon->AddImage().picture =
        isMine ? missionData.mineMission->icon : missionData.ageMission->icon;
    const bool isLevel = _type == MissionType::AgeLevel || _type == MissionType::MineLevel;
    SetText(missionText, isLevel ? std::to_string(missionData.targetLevel) + ".Lvl"
                                 : Utilities::Abbreviate(missionData.target));
    Attach();
    SetText(rewardText, std::to_string(missionData.reward) + Text::CurrencyIcon);
    _isCompleted = false;
    fill->AddImage().fillAmount = 0.0f;
}

void MissionItem::Attach() {
    // A mine is addressed by its index alone, an age item by its age and index. Detach has to
    // branch the same way to undo this.
    if (_data->mineMission != nullptr) {
        deps.controller.AddMission(_data->mineMission->index, _data->index);
    } else {
        deps.controller.AddMission(_data->ageMission->age, _data->ageMission->index, _data->index);
    }
}

void MissionItem::Detach() {
    if (_data->mineMission != nullptr) {
        deps.controller.RemoveMission(_data->mineMission->index, _data->index);
    } else {
        deps.controller.RemoveMission(_data->ageMission->age, _data->ageMission->index,
                                      _data->index);
    }
}

void MissionItem::HandleGUI() {
    // A completed row is not checked again: it stays done even if the tracked value drops later,
    // and the owner hears of it once.
    if (_isCompleted || !Check()) {
        return;
    }
    // The owner is told first, while isCompleted() still returns false.
    deps.completed(_data->index);
    _isCompleted = true;
    leftBg->AddImage().picture = pictures.yellowBg;
    checkBg->AddImage().picture = pictures.greenCheckBg;
    checkButton->AddButton().interactable = true;
    tick->AddImage().picture = pictures.tick;
}

void MissionItem::ShowWords(const std::string& words) {
    SetText(missionWords, words);
}

bool MissionItem::Check() {
    const GameController& controller = deps.controller;
    const MineData* mine = _data->mineMission;
    const AgeData* item = _data->ageMission;
    switch (_type) {
    case MissionType::AgeProduct:
    case MissionType::MineProduct: {
        const GeneralMath current = mine != nullptr
                                        ? controller.GetMissionProduct(mine->index)
                                        : controller.GetMissionProduct(item->age, item->index);
        // A product of 250 against a target of 1000 fills a quarter. The ratio is not clamped here
        // and exceeds 1 once the target is passed.
        fill->AddImage().fillAmount = static_cast<float>(current / _data->target);
        SetText(sliderText,
                Utilities::Abbreviate(current) + "/" + Utilities::Abbreviate(_data->target));
        return current >= _data->target;
    }
    case MissionType::AgeLevel:
    case MissionType::MineLevel: {
        const int current = mine != nullptr ? controller.GetLevel(mine->index)
                                            : controller.GetLevel(item->age, item->index);
        // The division is done in double: level 3 of 10 gives 0.3, where integers would give 0.
        fill->AddImage().fillAmount =
            static_cast<float>(static_cast<double>(current) / _data->targetLevel);
        SetText(sliderText, std::to_string(current) + "/" + std::to_string(_data->targetLevel));
        return current >= _data->targetLevel;
    }
    }
    // Reached only by a type outside the four above; such a mission never completes.
    return false;
}

void MissionItem::Collect() {
    // The button is pressable only once done; a second press in the same frame pays nothing.
    if (!_isCompleted || _row.destroyPending()) {
        return;
    }
    deps.wallet.gold(SaturatingAdd(deps.wallet.gold(), _data->reward));
    Detach();
    _row.Destroy();
    // The owner is told last, because its handler takes this item off the list and may add the
    // next row. By then the gold is paid and the mission is detached.
    deps.collected(_data->index);
}
