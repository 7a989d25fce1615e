#include "game/save/ImportCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Collects the first problem, with the place it was found.
class Checker {
  public:
    explicit Checker(const SaveLimits& limits) : limits(limits) {}

    std::string problem;

    void Range(const std::string& where, long long value, long long low, long long high) {
        if (!problem.empty()) {
            return;
        }
        if (value < low) {
            problem = where + " is " + std::to_string(value) + ", below " + std::to_string(low);
        } else if (value > high) {
            problem = where + " is " + std::to_string(value) + ", above " + std::to_string(high);
        }
    }

    void Count(const std::string& where, std::size_t size, int allowed) {
        if (problem.empty() && size > static_cast<std::size_t>(std::max(allowed, 0))) {
            problem = where + " holds " + std::to_string(size) + " entries; the content has " +
                      std::to_string(allowed);
        }
    }

    void Number(const std::string& where, double value, bool positive) {
        if (problem.empty() &&
            (!std::isfinite(value) || value < 0.0 || (positive && value == 0.0))) {
            problem = where + " is " + std::to_string(value) + ", not a finite " +
                      (positive ? "positive" : "non-negative") + " number";
        }
    }

    // As play makes them: a mantissa from 0 to below 1000, at an exponent of 0 or more.
    void Big(const std::string& where, const GeneralMath& number) {
        Number(where + ".value", number.value, false);
        if (problem.empty() && number.value >= 1000.0) {
            problem = where + ".value is " + std::to_string(number.value) + ", 1000 or more";
        }
        Range(where + ".exponent", number.exponent, 0, std::numeric_limits<int>::max());
    }

    void Level(const std::string& where, int level) { Range(where, level, 0, limits.maxLevel); }

    void Missions(const std::string& where, const Mission& mission) {
        std::set<int> ids;
        for (std::size_t i = 0; i < mission.missionIds.size(); ++i) {
            const std::string at = where + ".missionIds[" + std::to_string(i) + "]";
            Range(at, mission.missionIds[i], 0, std::numeric_limits<int>::max());
            if (problem.empty() && !ids.insert(mission.missionIds[i]).second) {
                problem = at + " is attached twice";
            }
        }
        Big(where + ".missionProduct", mission.missionProduct);
    }

    const SaveLimits& limits;
};

std::string Item(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}

int AgeCount(const SaveLimits& limits) {
    return static_cast<int>(limits.counts.ageItemSize.size());
}

constexpr int Top = std::numeric_limits<int>::max();

void Counts(Checker& c, const std::vector<int>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        c.Range(Item(i), list[i], 0, Top);
    }
}

void Multipliers(Checker& c, const std::vector<double>& factors, int allowed) {
    c.Count("", factors.size(), allowed);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        c.Number(Item(i), factors[i], true);
    }
}

// Runs `check` on a fresh checker and gives its problem.
template <class Check> std::string Checked(const SaveLimits& limits, Check check) {
    Checker checker(limits);
    check(checker);
    return checker.problem;
}

} // namespace

std::string ImportCheck::Count(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, Top); });
}

std::string ImportCheck::MineMark(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, limits.counts.mineSize - 1); });
}

std::string ImportCheck::AgeMark(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, AgeCount(limits) - 1); });
}

std::string ImportCheck::AgeItemMark(const int& value, const SaveLimits& limits) {
    int mostItems = 0;
    for (const int items : limits.counts.ageItemSize) {
        mostItems = std::max(mostItems, items);
    }
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, mostItems - 1); });
}

std::string ImportCheck::LanguageMark(const int& value, const SaveLimits& limits) {
    const auto languages = static_cast<long long>(limits.counts.languages.size());
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, languages - 1); });
}

std::string ImportCheck::TutorialStep(const int& value, const SaveLimits& limits) {
    const int last = std::max(0, limits.counts.tutorialSize - 1);
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, last); });
}

std::string ImportCheck::MissionIds(const std::vector<int>& ids, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Counts(c, ids); });
}

std::string ImportCheck::ChestQuantities(const std::vector<int>& counts, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", counts.size(), limits.counts.chestSize);
        Counts(c, counts);
    });
}

std::string ImportCheck::EquippedClothes(const std::vector<int>& slots, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", slots.size(), limits.counts.equippableClothesSize);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            c.Range(Item(i), slots[i], -1, limits.counts.clothesSize - 1);
        }
    });
}

std::string ImportCheck::BoostsBought(const std::vector<bool>& bought, const SaveLimits& limits) {
    return Checked(limits,
                   [&](Checker& c) { c.Count("", bought.size(), limits.counts.boostSize); });
}

std::string ImportCheck::ClothesUnlocked(const std::vector<bool>& unlocked,
                                         const SaveLimits& limits) {
    return Checked(limits,
                   [&](Checker& c) { c.Count("", unlocked.size(), limits.counts.clothesSize); });
}

std::string ImportCheck::MineMultipliers(const std::vector<double>& factors,
                                         const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Multipliers(c, factors, limits.counts.mineSize); });
}

std::string ImportCheck::AgesMultipliers(const std::vector<double>& factors,
                                         const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Multipliers(c, factors, AgeCount(limits)); });
}

std::string ImportCheck::OfferClocks(const std::vector<float>& seconds, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", seconds.size(), limits.counts.offerSize);
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            if (!std::isfinite(seconds[i]) && c.problem.empty()) {
                c.problem = Item(i) + " is not a finite number";
            }
        }
    });
}

std::string ImportCheck::Mines(const std::vector<Mine>& mines, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", mines.size(), limits.counts.mineSize);
        for (std::size_t i = 0; i < mines.size(); ++i) {
            c.Level(Item(i) + ".clickLevel", mines[i].clickLevel);
            c.Level(Item(i) + ".autoLevel", mines[i].autoLevel);
            c.Big(Item(i) + ".product", mines[i].product);
            c.Missions(Item(i) + ".mission", mines[i].mission);
        }
    });
}

std::string ImportCheck::Ages(const std::vector<Age>& ages, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        const std::vector<int>& itemCounts = limits.counts.ageItemSize;
        c.Count("", ages.size(), AgeCount(limits));
        for (std::size_t i = 0; i < ages.size() && i < itemCounts.size(); ++i) {
            const Age& age = ages[i];
            c.Count(Item(i) + ".levels", age.levels.size(), itemCounts[i]);
            for (std::size_t k = 0;
                 k < age.levels.size() && k < age.products.size() && k < age.missions.size(); ++k) {
                c.Level(Item(i) + ".levels" + Item(k), age.levels[k]);
                c.Big(Item(i) + ".products" + Item(k), age.products[k]);
                c.Missions(Item(i) + ".missions" + Item(k), age.missions[k]);
            }
        }
    });
}

std::string ImportCheck::Collections(const std::vector<Collection>& collections,
                                     const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", collections.size(), limits.counts.collectionSize);
        for (std::size_t i = 0; i < collections.size(); ++i) {
            c.Range(Item(i) + ".index", collections[i].index, static_cast<long long>(i),
                    static_cast<long long>(i));
        }
    });
}
