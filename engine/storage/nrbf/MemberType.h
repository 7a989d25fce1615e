#pragma once

#include "engine/storage/nrbf/Format.h"

#include <cstdint>
#include <string>

namespace nrbf {

// The type of a member or of an array's elements, as a class record describes it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::int32_t libraryId = 0;                    // Class

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, 0};
    }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
    }
    static MemberType Class(std::string name, std::int32_t libraryId) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), libraryId};
    }

    bool IsPrimitive() const { return binaryType == BinaryType::Primitive; }
};

} // namespace nrbf
