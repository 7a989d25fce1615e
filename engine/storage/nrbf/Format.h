#pragma once

#include <cstdint>

// The wire enumerations of the binary object format, with their numbers on the wire.
namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the primitives our saves hold are read; the others are refused by name.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Single = 11,
    DateTime = 13,
};

enum class BinaryArrayType : std::uint8_t { Single = 0 };

// Bytes a primitive takes on the wire; 0 for one we do not read.
constexpr int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::DateTime:
        return 8;
    case PrimitiveType::None:
        break;
    }
    return 0;
}

// A DateTime's top two bits hold its kind; the rest are its ticks.
constexpr std::uint64_t kDateTimeTicksMask = (std::uint64_t{1} << 62) - 1;

} // namespace nrbf
