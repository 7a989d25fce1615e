#pragma once

#include "engine/storage/nrbf/Format.h"

#include <cstdint>
#include <cstring>

namespace nrbf {

enum class ValueKind : std::uint8_t { Null, Primitive, Reference };

// One member or element: a null, a primitive as its raw bytes, or a reference to an object.
// Structs written inline are kept as objects of their own and referred to like classes.
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t target = 0; // a reference's object, as an index into the document's objects
    std::uint64_t bits = 0;   // a primitive's bytes (little-endian), or the referenced id

    static Value Null() { return {}; }
    static Value Primitive(PrimitiveType type, std::uint64_t bits) {
        return {ValueKind::Primitive, type, 0, bits};
    }
    static Value Reference(std::int32_t id) {
        return {ValueKind::Reference, PrimitiveType::None, 0, static_cast<std::uint32_t>(id)};
    }

    bool Is(PrimitiveType type) const { return kind == ValueKind::Primitive && primitive == type; }
    std::int32_t ReferenceId() const { return static_cast<std::int32_t>(bits); }
    bool AsBoolean() const { return bits != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(bits); }
    double AsDouble() const {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    float AsSingle() const {
        const auto low = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &low, sizeof f);
        return f;
    }
};

} // namespace nrbf
