/*
 * Checks that the counts stored in records agree with the arrays beside them, and describes the
 * first mismatch with its place. The list overloads go through their records in order and prefix
 * the text from the inner check with the path to it, so an empty string travels up unchanged as
 * "no problem".
 */
#include "game/save/RecordCheck.h"

namespace {

// An empty problem must stay empty, because callers test for that; adding the path would turn it
// into an error.
std::string Located(const std::string& where, const std::string& problem) {
    return problem.empty() ? problem : where + ": " + problem;
}

std::string Item(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

} // namespace

std::string RecordCheck::Problem(const Mission& mission) {
    // The sign is tested first: cast to std::size_t, -1 would become a huge number and not a
    // count.
    if (mission.missionCount < 0 ||
        static_cast<std::size_t>(mission.missionCount) != mission.missionIds.size()) {
        return "missionCount is " + std::to_string(mission.missionCount) + " but there are " +
               std::to_string(mission.missionIds.size()) + " missionIds";
    }
    return {};
}

std::string RecordCheck::Problem(const std::vector<Mine>& mines) {
    for (std::size_t i = 0; i < mines.size(); ++i) {
        if (auto problem = Problem(mines[i].mission); !problem.empty()) {
            return Located(Item("mines", i) + ".mission", problem);
        }
    }
    return {};
}

std::string RecordCheck::Problem(const std::vector<Age>& ages) {
    for (std::size_t i = 0; i < ages.size(); ++i) {
        const Age& age = ages[i];
        const auto size = static_cast<std::size_t>(age.size);
        // A negative size is refused before the converted `size` is compared or used as a loop
        // bound.
        if (age.size < 0 || age.levels.size() != size || age.products.size() != size ||
            age.missions.size() != size) {
            return Located(Item("ages", i), "size is " + std::to_string(age.size) +
                                                " but the arrays hold " +
                                                std::to_string(age.levels.size()) + ", " +
                                                std::to_string(age.products.size()) + " and " +
                                                std::to_string(age.missions.size()));
        }
        // `size` equals missions.size() by now, so the index stays inside. A message may read
        // "ages[0].missions[2]: missionCount is 3 but there are 1 missionIds".
        for (std::size_t k = 0; k < size; ++k) {
            if (auto problem = Problem(age.missions[k]); !problem.empty()) {
                return Located(Item("ages", i) + "." + Item("missions", k), problem);
            }
        }
    }
    return {};
}

std::string RecordCheck::Problem(const std::vector<Collection>& collections) {
    for (std::size_t i = 0; i < collections.size(); ++i) {
        const Collection& c = collections[i];
        // One flag per piece is the rule here.
        if (c.PartSize() < 0 || c.isPartUnlocked.size() != static_cast<std::size_t>(c.PartSize())) {
            return Located(Item("collections", i), "partSize is " + std::to_string(c.PartSize()) +
                                                       " but isPartUnlocked holds " +
                                                       std::to_string(c.isPartUnlocked.size()));
        }
    }
    return {};
}
