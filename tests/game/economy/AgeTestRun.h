#pragma once

// A headless main scene on the small content for the age item tests: two mines, two ages,
// items with round numbers. The saved state is arranged on a first start, then the game
// starts again from it, so every test runs the real loading path.

#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/save/FileSystem.h"
#include "support/MainSceneRun.h"
#include "support/TwoOffers.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ages_test {

inline support::MainSceneRun::Setup SmallContent() {
    support::MainSceneRun::Setup setup;
    setup.contentDir = ERAFORGE_FIXTURES_DIR "/content/small";
    return setup;
}

// The small content with a mine boost and an age boost offer, so the store keeps the age
// boost's timer (offer 1).
class SmallContentWithOffers {
  public:
    SmallContentWithOffers() {
        std::filesystem::copy(ERAFORGE_FIXTURES_DIR "/content/small", folder.path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = folder.path() / "game.json";
        nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(file));
        game["storeCounts"].erase("offerSize"); // counted from the list
        game["offers"] = support::TwoOffers<nlohmann::ordered_json>();
        std::ofstream(file) << game.dump(2);
    }

    support::MainSceneRun::Setup Setup() const {
        support::MainSceneRun::Setup setup;
        setup.contentDir = folder.path().string();
        return setup;
    }

  private:
    support::TempFolder folder;
};

// The amount in units, whatever its rung.
inline double Units(const GeneralMath& amount) {
    return amount.exponent == 0 ? amount.value : amount.value * std::pow(10.0, amount.exponent + 2);
}

// A level and product for an item's slot of its age record.
struct Slot {
    int age = 0;
    int index = 0;
    int level = 0;
    double product = 0.0;
};

// A run whose saved game was arranged by `arrange` on the store of a first start, then left
// for awaySeconds before the start the test looks at.
inline std::unique_ptr<support::MainSceneRun>
Arranged(const std::function<void(FileSystem&)>& arrange, double awaySeconds = 0.0,
         const support::MainSceneRun::Setup& setup = SmallContent()) {
    auto run = std::make_unique<support::MainSceneRun>(setup);
    arrange(run->store());
    run->Restart(awaySeconds);
    return run;
}

inline void Put(FileSystem& store, const Slot& slot) {
    Age& record = store.ages[static_cast<std::size_t>(slot.age)];
    record.levels[static_cast<std::size_t>(slot.index)] = slot.level;
    record.products[static_cast<std::size_t>(slot.index)] = GeneralMath::DoubleToGM(slot.product);
}

inline void GiveMine(FileSystem& store, int mine, double product) {
    store.mines[static_cast<std::size_t>(mine)].product = GeneralMath::DoubleToGM(product);
}

// The unlock frontier: every item up to `item` of `age` is open, and every earlier age.
inline void OpenUpTo(FileSystem& store, int age, int item, int lastMine = 1) {
    store.lastActiveMine(lastMine);
    store.lastActiveAge(age);
    store.lastActiveAgeItem(item);
}

inline AgeItem& Item(int age, int index) {
    return *GameController::instance->ageItem(age, index);
}

inline std::string CardPath(int age, int index, const std::string& view = {}) {
    std::string path = "ageContents/" + std::to_string(age) + "/" + std::to_string(index);
    return view.empty() ? path : path + "/" + view;
}

} // namespace ages_test
