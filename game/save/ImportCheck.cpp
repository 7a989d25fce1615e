/*
 * Holds saved values against the limits of the authored content and answers in text: an empty
 * string when a value passes, otherwise a description of the first problem found. The checks of
 * single keys, which the store's key table names row by row, each run through Checked, where a new
 * Checker keeps the first failure and the shared helpers walk the lists. Relations stands apart:
 * it compares several lists with each other, which a check that sees one key cannot do. The values
 * are read and left as they are, so nothing is clamped or repaired here.
 */
#include "game/save/ImportCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace {

// Collects the first problem, with the place it was found.
class Checker {
  public:
    explicit Checker(const SaveLimits& limits) : limits(limits) {}

    // Empty means no failure so far. Every test looks at this before it writes, so a later failure
    // cannot replace the first one.
    std::string problem;

    // Both bounds are inclusive, and when high lies below low no value passes. The long long
    // parameters let int values and limits computed from list sizes share one comparison.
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

    // Only too many entries are a problem; a shorter list passes. A negative allowance counts as
    // 0, because casting it directly to size_t would turn it into a huge limit.
    void Count(const std::string& where, std::size_t size, int allowed) {
        if (problem.empty() && size > static_cast<std::size_t>(std::max(allowed, 0))) {
            problem = where + " holds " + std::to_string(size) + " entries; the content has " +
                      std::to_string(allowed);
        }
    }

    // Zero passes unless `positive` is set. The isfinite test is needed for NaN, which compares
    // false with everything and would slip past the other two conditions.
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
        // Range does nothing once a problem is set, so a bad mantissa is reported ahead of a bad
        // exponent.
        Range(where + ".exponent", number.exponent, 0, std::numeric_limits<int>::max());
    }

    void Level(const std::string& where, int level) { Range(where, level, 0, limits.maxLevel); }

    // An id may appear once within a mission, while the same id in two different missions passes.
    // For ids 4, 7, 4 the third insert finds 4 already in the set, and the message names
    // missionIds[2].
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

    // Borrowed, not copied: the limits must outlive the checker, which Checked ensures by keeping
    // it for one call only.
    const SaveLimits& limits;
};

// Positions count from 0. Messages begin with such a position, or with " is" or " holds" where the
// place is empty, so they read as a sentence once a name is put in front.
std::string Item(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}

// A number as a person reads it: 1e+308, not its 309 digits.
std::string Short(double value) {
    // %g gives at most six significant digits, so even the largest double with its sign and
    // exponent fits well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// ageItemSize has one entry per age, so its length is the number of ages.
int AgeCount(const SaveLimits& limits) {
    return static_cast<int>(limits.counts.ageItemSize.size());
}

// The upper bound where the content sets none. No int exceeds it, so only the lower bound can
// fail.
constexpr int Top = std::numeric_limits<int>::max();

void Counts(Checker& c, const std::vector<int>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        c.Range(Item(i), list[i], 0, Top);
    }
}

// Zero is refused and MaxMultiplier itself still passes. The store's ClampCounts brings such
// factors into range on loading; here they are a problem instead.
void Multipliers(Checker& c, const std::vector<double>& factors, int allowed) {
    c.Count("", factors.size(), allowed);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        c.Number(Item(i), factors[i], true);
        if (c.problem.empty() && factors[i] > SaveLimits::MaxMultiplier) {
            c.problem = Item(i) + " is " + Short(factors[i]) + ", above " +
                        Short(SaveLimits::MaxMultiplier);
        }
    }
}

// Tests the length, then that each id lies in 0 to maxMissions - 1 and occurs once. `what` ends
// the sentence, as in "at most 3 are shown". For ids 2, 5, 2, all in range, the result is "[2] is
// 2, given twice".
void Ids(Checker& c, const std::vector<int>& ids, int allowed, const char* what) {
    if (c.problem.empty() && ids.size() > static_cast<std::size_t>(std::max(allowed, 0))) {
        c.problem = " holds " + std::to_string(ids.size()) + " ids; at most " +
                    std::to_string(allowed) + " are " + what;
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        c.Range(Item(i), ids[i], 0, c.limits.maxMissions - 1);
        if (c.problem.empty() && !seen.insert(ids[i]).second) {
            c.problem = Item(i) + " is " + std::to_string(ids[i]) + ", given twice";
        }
    }
}

// An empty list passes, since the wheel fills its own lists; any other must have exactly one entry
// per slot. Both bounds are inclusive.
void WheelList(Checker& c, const std::vector<int>& list, long long low, long long high) {
    if (c.problem.empty() && !list.empty() && list.size() != SaveLimits::WheelSlots) {
        c.problem = " holds " + std::to_string(list.size()) + " entries; the wheel has " +
                    std::to_string(SaveLimits::WheelSlots) + " slots";
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        c.Range(Item(i), list[i], low, high);
    }
}

// Each clock has its own upper limit, the entry of `longest` at the same position. The loop stops
// at the shorter list, so surplus clocks, already reported by Count, do not read past the limits.
void Clocks(Checker& c, const std::vector<float>& seconds, const std::vector<float>& longest) {
    c.Count("", seconds.size(), static_cast<int>(longest.size()));
    for (std::size_t i = 0; i < seconds.size() && i < longest.size(); ++i) {
        if (c.problem.empty() && !std::isfinite(seconds[i])) {
            c.problem = Item(i) + " is not a finite number";
        } else if (c.problem.empty() && !(seconds[i] >= 0.0f && seconds[i] <= longest[i])) {
            c.problem = Item(i) + " is " + Short(seconds[i]) + ", outside 0 to " +
                        Short(longest[i]) + " seconds";
        }
    }
}

// Runs `check` on a fresh checker and gives its problem.
template <class Check> std::string Checked(const SaveLimits& limits, Check check) {
    Checker checker(limits);
    check(checker);
    return checker.problem;
}

} // namespace

// Serves gold and tickets, and also hintsShown, where a value that is not negative means the sign
// bit is unset.
std::string ImportCheck::Count(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, Top); });
}

// The upper bound is prestigeLevels itself, not one less as with the marks that index a list: with
// 3 levels, 0 to 3 pass.
std::string ImportCheck::Prestige(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, limits.prestigeLevels); });
}

std::string ImportCheck::Notation(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, SaveLimits::Notations - 1); });
}

std::string ImportCheck::MineMark(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, limits.counts.mineSize - 1); });
}

// -1, the mark's default, passes here, whereas the mine mark starts at 0.
std::string ImportCheck::AgeMark(const int& value, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, AgeCount(limits) - 1); });
}

// The age mark is not visible here, so the bound comes from the age with the most items. With item
// counts 3, 5 and 4, marks from -1 to 4 pass, even if the marked age has only 3 items; the store's
// ClampMarks narrows the mark to that age on loading.
std::string ImportCheck::AgeItemMark(const int& value, const SaveLimits& limits) {
    int mostItems = 0;
    for (const int items : limits.counts.ageItemSize) {
        mostItems = std::max(mostItems, items);
    }
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, mostItems - 1); });
}

std::string ImportCheck::LanguageMark(const int& value, const SaveLimits& limits) {
    // Made signed before 1 is subtracted, so an empty language list gives an upper bound of -1
    // instead of wrapping around.
    const auto languages = static_cast<long long>(limits.counts.languages.size());
    return Checked(limits, [&](Checker& c) { c.Range("", value, -1, languages - 1); });
}

std::string ImportCheck::TutorialStep(const int& value, const SaveLimits& limits) {
    // Kept at 0 or more, so that step 0, the default, passes even when the content has no tutorial
    // steps.
    const int last = std::max(0, limits.counts.tutorialSize - 1);
    return Checked(limits, [&](Checker& c) { c.Range("", value, 0, last); });
}

// Two different limits apply: the length is held to the number of missions shown at once, the ids
// to the number of missions there are.
std::string ImportCheck::ActiveMissions(const std::vector<int>& ids, const SaveLimits& limits) {
    return Checked(limits,
                   [&](Checker& c) { Ids(c, ids, limits.counts.maxActiveMission, "shown"); });
}

std::string ImportCheck::CompletedMissions(const std::vector<int>& ids, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Ids(c, ids, limits.maxMissions, "in a level"); });
}

// A kind is a position in wheelKinds, which Relations later uses to find the prize.
std::string ImportCheck::WheelKinds(const std::vector<int>& kinds, const SaveLimits& limits) {
    const auto last = static_cast<long long>(limits.wheelKinds.size()) - 1;
    return Checked(limits, [&](Checker& c) { WheelList(c, kinds, 0, last); });
}

std::string ImportCheck::WheelAmounts(const std::vector<int>& amounts, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { WheelList(c, amounts, 0, Top); });
}

// -1 marks an index the prize does not use. Whether a slot's indices suit its prize needs the
// kinds as well, so that is left to Relations.
std::string ImportCheck::WheelIndices(const std::vector<int>& indices, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { WheelList(c, indices, -1, Top); });
}

std::string ImportCheck::ChestQuantities(const std::vector<int>& counts, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", counts.size(), limits.counts.chestSize);
        Counts(c, counts);
    });
}

// Entry i holds the item worn there, or -1 for none, and clothesSlots tells which entry an item
// belongs to. If clothesSlots is 0, 0, 1, then item 2 in entry 0 gives "[0] is 2, an item worn in
// entry 1".
std::string ImportCheck::EquippedClothes(const std::vector<int>& slots, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        c.Count("", slots.size(), limits.counts.equippableClothesSize);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            c.Range(Item(i), slots[i], -1, limits.counts.clothesSize - 1);
            // For -1 this wraps to a huge number, which is why the condition below tests the sign
            // and the size before it indexes clothesSlots.
            const auto item = static_cast<std::size_t>(slots[i]);
            if (c.problem.empty() && slots[i] >= 0 && item < limits.clothesSlots.size() &&
                limits.clothesSlots[item] != static_cast<int>(i)) {
                c.problem = Item(i) + " is " + std::to_string(slots[i]) +
                            ", an item worn in entry " + std::to_string(limits.clothesSlots[item]);
            }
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

std::string ImportCheck::OfferActiveClocks(const std::vector<float>& seconds,
                                           const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Clocks(c, seconds, limits.offerActiveTimes); });
}

std::string ImportCheck::OfferNextClocks(const std::vector<float>& seconds,
                                         const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) { Clocks(c, seconds, limits.offerNextTimes); });
}

// No length is checked, because the statistics component decides the layout of this list. Zero is
// a valid entry.
std::string ImportCheck::Statistics(const std::vector<double>& values, const SaveLimits& limits) {
    return Checked(limits, [&](Checker& c) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            c.Number(Item(i), values[i], false);
        }
    });
}

// Goes mine by mine and field by field, so the message names the earliest failure with its path,
// such as "[2].autoLevel is -1, below 0".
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
            // Stops at the shortest of the three lists, so k is a valid index in each of them.
            // Only the length of levels is held against the content.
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
            // Low and high are the same, so the index must equal the position, in line with
            // CollectionsOf, which builds each collection from its position. An index of 3 at
            // position 2 gives "[2].index is 3, above 2".
            c.Range(Item(i) + ".index", collections[i].index, static_cast<long long>(i),
                    static_cast<long long>(i));
        }
    });
}

namespace {

// Whether the indices of a wheel slot are an item of its prize's kind, as the wheel draws them.
bool FitsPrize(SaveLimits::WheelPrize prize, int index1, int index2, const SaveLimits& limits) {
    // The sign is tested before the cast, since a negative index would otherwise become a huge
    // unsigned one.
    const auto within = [](int index, std::size_t size) {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    };
    switch (prize) {
    case SaveLimits::WheelPrize::Plain:
        return index1 == -1 && index2 == -1;
    // The first index picks the chest; the second has no use and must be -1.
    case SaveLimits::WheelPrize::Chest:
        return within(index1, static_cast<std::size_t>(std::max(limits.counts.chestSize, 0))) &&
               index2 == -1;
    case SaveLimits::WheelPrize::Clothes:
        return within(index1, limits.clothesSlots.size()) && index2 == -1;
    // The first index picks a collection and the second a piece of it. The first must be proven in
    // range before it is used to look up the piece count. With piece counts 4 and 6, the pair 1, 5
    // fits and the pair 0, 5 does not.
    case SaveLimits::WheelPrize::CollectionPiece:
        return within(index1, limits.collectionPieces.size()) &&
               within(index2, static_cast<std::size_t>(
                                  limits.collectionPieces[static_cast<std::size_t>(index1)]));
    }
    // Reached only by a prize value that matches none of the cases; no indices fit it.
    return false;
}

} // namespace

// A key missing from `lists` is no problem: the comparisons that need it are skipped. Missions are
// compared first, then the wheel's list lengths, then its slots, and the first mismatch is
// returned.
std::string ImportCheck::Relations(const IntLists& lists, const SaveLimits& limits) {
    // Gives a pointer into `lists`, or null when the key is absent, so no list is copied.
    const auto list = [&lists](std::string_view key) -> const std::vector<int>* {
        const auto found = lists.find(key);
        return found == lists.end() ? nullptr : &found->second;
    };
    const std::vector<int>* active = list("activeMissions");
    const std::vector<int>* completed = list("completedMissions");
    if (active != nullptr && completed != nullptr) {
        for (const int id : *active) {
            if (std::find(completed->begin(), completed->end(), id) != completed->end()) {
                return "mission " + std::to_string(id) + " is both active and completed";
            }
        }
    }
    const char* wheel[] = {"selectedWheelRewards", "selectedWheelAmount", "selectedWheelIndex1",
                           "selectedWheelIndex2"};
    const std::vector<int>* sized = nullptr;
    // Compares each list present with the last one present before it, which is enough to prove
    // them all equal in length. With lengths 8, 8 and 6 the message names the third key.
    for (const char* key : wheel) {
        const std::vector<int>* each = list(key);
        if (each != nullptr && sized != nullptr && each->size() != sized->size()) {
            return std::string("the wheel's lists differ in length (\"") + key + "\")";
        }
        sized = each != nullptr ? each : sized;
    }
    const std::vector<int>* kinds = list(wheel[0]);
    const std::vector<int>* first = list(wheel[2]);
    const std::vector<int>* second = list(wheel[3]);
    // The amounts are not needed from here on, as no prize test looks at them.
    if (kinds == nullptr || first == nullptr || second == nullptr) {
        return {};
    }
    // One slot number can index all three lists because the loop above has established that their
    // lengths match.
    for (std::size_t slot = 0; slot < kinds->size(); ++slot) {
        // A negative kind wraps to a huge number and fails the size test below, so a kind out of
        // range is passed over here; WheelKinds is the check that reports it.
        const auto kind = static_cast<std::size_t>((*kinds)[slot]);
        if (kind < limits.wheelKinds.size() &&
            !FitsPrize(limits.wheelKinds[kind], (*first)[slot], (*second)[slot], limits)) {
            return "wheel slot " + std::to_string(slot) + " (" + std::to_string((*first)[slot]) +
                   ", " + std::to_string((*second)[slot]) + ") is no prize of its kind";
        }
    }
    return {};
}
