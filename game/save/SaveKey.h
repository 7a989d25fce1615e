#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class FileSystem;

// One saved value of the store: its key (the file name without ".save") and the store's field
// that holds it. The field's type is the type written in the file.
struct SaveKey {
    using Field = std::variant<int FileSystem::*, bool FileSystem::*, DateTime FileSystem::*,
                               std::vector<int> FileSystem::*, std::vector<bool> FileSystem::*,
                               std::vector<double> FileSystem::*, std::vector<float> FileSystem::*,
                               std::vector<Mine> FileSystem::*, std::vector<Age> FileSystem::*,
                               std::vector<Collection> FileSystem::*>;

    // The type of the value behind a field, e.g. int for `int FileSystem::*`.
    template <class M> struct ValueOf;
    template <class T> struct ValueOf<T FileSystem::*> { using type = T; };

    std::string_view name;
    Field field;

    static std::string FileName(std::string_view key) { return std::string(key) + ".save"; }
};
