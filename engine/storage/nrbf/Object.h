#pragma once

#include "engine/storage/nrbf/ClassInfo.h"
#include "engine/storage/nrbf/Format.h"
#include "engine/storage/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace nrbf {

// What an array holds. Its elements' class name, if any, is not kept: each element object is
// checked on its own.
struct ElementType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive

    bool IsPrimitive() const { return binaryType == BinaryType::Primitive; }
};

// An object of a stream: a class instance with its member values in the order its class
// lists them, or a single-dimension array with its elements.
struct Object {
    std::int32_t id = 0;
    std::size_t offset = 0;               // where its record starts, for messages
    const ClassInfo* classInfo = nullptr; // none for an array
    ElementType elementType;              // an array's
    // Its values, kept with all others in one block of the document.
    std::span<const Value> values;

    bool IsArray() const { return classInfo == nullptr; }
};

} // namespace nrbf
