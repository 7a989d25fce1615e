/*
 * Walks a saved value recursively, building the path of each number as it goes, and asks a
 * callback about every number that is not finite. The callback's answer decides whether the walker
 * mends the number, so one traversal serves both searching and replacing. Integers, flags, times
 * and collections hold nothing to mend and are passed over.
 */
#include "game/save/NumberCheck.h"

#include <cmath>
#include <type_traits>

namespace {

// Calls `found(where)` for each number that is not finite, and lets `mend()` put its default.
template <class Found> class Walker {
  public:
    explicit Walker(Found found) : found(found) {}

    void Walk(const std::string&, int&) {}
    void Walk(const std::string&, bool&) {}
    void Walk(const std::string&, DateTime&) {}

    // A list of doubles is a list of multipliers, whose neutral value is 1.
    void Walk(const std::string& where, double& number) {
        // The test short-circuits, so `found` runs for non-finite numbers alone and Replace can
        // count its calls.
        if (!std::isfinite(number) && found(where)) {
            number = 1.0;
        }
    }
    void Walk(const std::string& where, float& seconds) {
        if (!std::isfinite(seconds) && found(where)) {
            seconds = 0.0f;
        }
    }
    void Walk(const std::string& where, GeneralMath& number) {
        // A bad value resets the exponent too, since the old exponent means nothing beside a zero
        // value.
        if (!std::isfinite(number.value) && found(where + ".value")) {
            number = GeneralMath();
        }
    }
    void Walk(const std::string& where, Mission& mission) {
        Walk(where + ".missionProduct", mission.missionProduct);
    }
    void Walk(const std::string& where, Mine& mine) {
        Walk(where + ".product", mine.product);
        Walk(where + ".mission", mine.mission);
    }
    void Walk(const std::string& where, Age& age) {
        Walk(where + ".products", age.products);
        Walk(where + ".missions", age.missions);
    }
    void Walk(const std::string&, Collection&) {}

    template <class E> void Walk(const std::string& where, std::vector<E>& list) {
        // The elements of a std::vector<bool> are proxies that cannot bind to bool&, so this loop
        // would not compile for them.
        if constexpr (!std::is_same_v<E, bool>) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Paths grow on the way down: a NaN in the second mine's mission is reported as
                // "[1].mission.missionProduct.value".
                Walk(where + "[" + std::to_string(i) + "]", list[i]);
            }
        }
    }

  private:
    Found found;
};

template <class Found> Walker<Found> MakeWalker(Found found) {
    return Walker<Found>(found);
}

} // namespace

template <class T> std::string NumberCheck::Problem(const T& value) {
    std::string first;
    T copy = value; // the walker mends in place; a problem is only looked for here
    MakeWalker([&first](const std::string& where) {
        // The walk does not stop at a hit, so later ones must not overwrite the first.
        if (first.empty()) {
            first = where.empty() ? "the value" : where;
        }
        // False leaves the number as it is.
        return false;
    }).Walk("", copy);
    return first;
}

template <class T> int NumberCheck::Replace(T& value) {
    int replaced = 0;
    MakeWalker([&replaced](const std::string&) {
        ++replaced;
        return true;
    }).Walk("", value);
    return replaced;
}

// The template bodies live in this file, so a type used elsewhere needs its instantiation here.
#define ERAFORGE_NUMBER_CHECK(T)                                                                   \
    template std::string NumberCheck::Problem<T>(const T&);                                        \
    template int NumberCheck::Replace<T>(T&);
ERAFORGE_NUMBER_CHECK(int)
ERAFORGE_NUMBER_CHECK(bool)
ERAFORGE_NUMBER_CHECK(DateTime)
ERAFORGE_NUMBER_CHECK(std::vector<int>)
ERAFORGE_NUMBER_CHECK(std::vector<bool>)
ERAFORGE_NUMBER_CHECK(std::vector<double>)
ERAFORGE_NUMBER_CHECK(std::vector<float>)
ERAFORGE_NUMBER_CHECK(std::vector<Mine>)
ERAFORGE_NUMBER_CHECK(std::vector<Age>)
ERAFORGE_NUMBER_CHECK(std::vector<Collection>)
#undef ERAFORGE_NUMBER_CHECK
