#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/SaveContentCounts.h"
#include "game/save/SaveLimits.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class FileSystem;

// One saved value of the store, one row of its key table: the key (the file name without
// ".save"), the store's field that holds it (its type is the type written in the file), the
// value a new game starts with, whether a reincarnation resets it, and the check an imported
// value must pass. The store loads, resets, exports and imports by these rows alone.
struct SaveKey {
    template <class T> using Member = T FileSystem::*;
    template <class T> using MakeDefault = T (*)(const SaveContentCounts&);
    // What is wrong with `value` under the content's limits, naming the element
    // ("[2].clickLevel is -1, below 0"); empty when nothing is.
    template <class T> using Check = std::string (*)(const T& value, const SaveLimits&);

    template <template <class> class Of>
    using ForEachType =
        std::variant<Of<int>, Of<bool>, Of<DateTime>, Of<std::vector<int>>, Of<std::vector<bool>>,
                     Of<std::vector<double>>, Of<std::vector<float>>, Of<std::vector<Mine>>,
                     Of<std::vector<Age>>, Of<std::vector<Collection>>>;
    using Field = ForEachType<Member>;

    // The type of the value behind a field, e.g. int for `int FileSystem::*`.
    template <class M> struct ValueOf;
    template <class T> struct ValueOf<T FileSystem::*> { using type = T; };

    enum class Reincarnation { Keeps, Resets };
    // A list the store brings to the length of its default at every start: entries past it
    // are dropped, missing ones take the default's.
    enum class Length { Free, OfContent };

    template <class T>
    SaveKey(std::string_view name, Member<T> member,
            std::type_identity_t<MakeDefault<T>> makeDefault, Reincarnation reincarnation,
            std::type_identity_t<Check<T>> limits, Length length = Length::Free)
        : name(name), field(member), makeDefault(makeDefault),
          resetByReincarnation(reincarnation == Reincarnation::Resets),
          fitToContent(length == Length::OfContent), limits(limits) {}

    std::string_view name;
    Field field;
    ForEachType<MakeDefault> makeDefault;
    bool resetByReincarnation;
    bool fitToContent;
    ForEachType<Check> limits;

    // Calls f(member, makeDefault, limits) with this row's parts at their own type.
    template <class F> decltype(auto) Visit(F&& f) const {
        return std::visit(
            [&](auto member) -> decltype(auto) {
                using T = typename ValueOf<decltype(member)>::type;
                return f(member, std::get<MakeDefault<T>>(makeDefault), std::get<Check<T>>(limits));
            },
            field);
    }

    // The default of a value that is the same for every content.
    template <auto Value> static decltype(Value) Constant(const SaveContentCounts&) {
        return Value;
    }

    static std::string FileName(std::string_view key) { return std::string(key) + ".save"; }
};
