#pragma once

#include <utility>

// The wrapper every save file holds as its root.
template <class T> struct CustomData {
    T SaveData{};

    CustomData() = default;
    explicit CustomData(T data) : SaveData(std::move(data)) {}
};
