#include "game/save/ImportCheck.h"

#include <algorithm>
#include <cmath>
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

int Ages(const SaveLimits& limits) {
    return static_cast<int>(limits.counts.ageItemSize.size());
}

void Check(Checker& c, std::string_view key, int value) {
    const SaveContentCounts& counts = c.limits.counts;
    const int top = std::numeric_limits<int>::max();
    int mostItems = 0;
    for (const int items : counts.ageItemSize) {
        mostItems = std::max(mostItems, items);
    }
    if (key == "lastActiveMine") {
        c.Range("", value, 0, counts.mineSize - 1);
    } else if (key == "lastActiveAge") {
        c.Range("", value, -1, Ages(c.limits) - 1);
    } else if (key == "lastActiveAgeItem") {
        c.Range("", value, -1, mostItems - 1);
    } else if (key == "selectedLanguage") {
        c.Range("", value, -1, static_cast<long long>(counts.languages.size()) - 1);
    } else if (key == "tutorialStep") {
        c.Range("", value, 0, std::max(0, counts.tutorialSize - 1));
    } else {
        // gold, ticket, prestige: counts
        c.Range("", value, 0, top);
    }
}

void Check(Checker&, std::string_view, bool) {}
void Check(Checker&, std::string_view, const DateTime&) {}

void Check(Checker& c, std::string_view key, const std::vector<int>& list) {
    const SaveContentCounts& counts = c.limits.counts;
    if (key == "chestQuantities") {
        c.Count("", list.size(), counts.chestSize);
    } else if (key == "equippedClothes") {
        c.Count("", list.size(), counts.equippableClothesSize);
    }
    // The wheel's lists are the wheel's own business (-1 marks a slot there).
    const bool counted =
        key == "chestQuantities" || key == "activeMissions" || key == "completedMissions";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (key == "equippedClothes") {
            c.Range(Item(i), list[i], -1, counts.clothesSize - 1);
        } else if (counted) {
            c.Range(Item(i), list[i], 0, std::numeric_limits<int>::max());
        }
    }
}

void Check(Checker& c, std::string_view key, const std::vector<bool>& list) {
    c.Count("", list.size(),
            key == "boostsBought" ? c.limits.counts.boostSize : c.limits.counts.clothesSize);
}

void Check(Checker& c, std::string_view key, const std::vector<double>& multipliers) {
    c.Count("", multipliers.size(),
            key == "mineMultipliers" ? c.limits.counts.mineSize : Ages(c.limits));
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        c.Number(Item(i), multipliers[i], true);
    }
}

void Check(Checker& c, std::string_view, const std::vector<float>& seconds) {
    c.Count("", seconds.size(), c.limits.counts.offerSize);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (!std::isfinite(seconds[i]) && c.problem.empty()) {
            c.problem = Item(i) + " is not a finite number";
        }
    }
}

void Check(Checker& c, std::string_view, const std::vector<Mine>& mines) {
    c.Count("", mines.size(), c.limits.counts.mineSize);
    for (std::size_t i = 0; i < mines.size(); ++i) {
        c.Level(Item(i) + ".clickLevel", mines[i].clickLevel);
        c.Level(Item(i) + ".autoLevel", mines[i].autoLevel);
        c.Big(Item(i) + ".product", mines[i].product);
        c.Missions(Item(i) + ".mission", mines[i].mission);
    }
}

void Check(Checker& c, std::string_view, const std::vector<Age>& ages) {
    c.Count("", ages.size(), Ages(c.limits));
    for (std::size_t i = 0; i < ages.size() && i < c.limits.counts.ageItemSize.size(); ++i) {
        const Age& age = ages[i];
        c.Count(Item(i) + ".levels", age.levels.size(), c.limits.counts.ageItemSize[i]);
        for (std::size_t k = 0;
             k < age.levels.size() && k < age.products.size() && k < age.missions.size(); ++k) {
            c.Level(Item(i) + ".levels" + Item(k), age.levels[k]);
            c.Big(Item(i) + ".products" + Item(k), age.products[k]);
            c.Missions(Item(i) + ".missions" + Item(k), age.missions[k]);
        }
    }
}

void Check(Checker& c, std::string_view, const std::vector<Collection>& collections) {
    c.Count("", collections.size(), c.limits.counts.collectionSize);
    for (std::size_t i = 0; i < collections.size(); ++i) {
        c.Range(Item(i) + ".index", collections[i].index, static_cast<long long>(i),
                static_cast<long long>(i));
    }
}

} // namespace

template <class T>
std::string ImportCheck::Problem(std::string_view key, const T& value, const SaveLimits& limits) {
    Checker checker(limits);
    Check(checker, key, value);
    return checker.problem;
}

#define ERAFORGE_IMPORT_CHECK(T)                                                                   \
    template std::string ImportCheck::Problem<T>(std::string_view, const T&, const SaveLimits&);
ERAFORGE_IMPORT_CHECK(int)
ERAFORGE_IMPORT_CHECK(bool)
ERAFORGE_IMPORT_CHECK(DateTime)
ERAFORGE_IMPORT_CHECK(std::vector<int>)
ERAFORGE_IMPORT_CHECK(std::vector<bool>)
ERAFORGE_IMPORT_CHECK(std::vector<double>)
ERAFORGE_IMPORT_CHECK(std::vector<float>)
ERAFORGE_IMPORT_CHECK(std::vector<Mine>)
ERAFORGE_IMPORT_CHECK(std::vector<Age>)
ERAFORGE_IMPORT_CHECK(std::vector<Collection>)
#undef ERAFORGE_IMPORT_CHECK
