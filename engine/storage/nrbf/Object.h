#pragma once

#include "engine/storage/nrbf/ClassInfo.h"
#include "engine/storage/nrbf/MemberType.h"
#include "engine/storage/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace nrbf {

// An object of a stream: a class instance with its member values in the order its class
// lists them, or a single-dimension array with its elements.
struct Object {
    std::int32_t id = 0;
    std::size_t offset = 0;               // where its record starts, for messages
    const ClassInfo* classInfo = nullptr; // none for an array
    MemberType elementType;               // an array's elements
    // Its values, kept with all others in one block of the document.
    std::span<const Value> values;

    bool IsArray() const { return classInfo == nullptr; }
};

} // namespace nrbf
