/*
 * Appends records of the .NET binary format to one growing buffer and never goes back to patch it,
 * so calls must come in stream order, with Finish last. All output passes through Byte, Bits and
 * String, which settle byte order and length encoding. The only other state is the list of layouts
 * already described, which decides whether an object carries its class description or points back
 * to an earlier object.
 */
#include "engine/storage/nrbf/Writer.h"

#include <cstring>

namespace nrbf {

Writer::Writer(std::int32_t rootId) {
    out.reserve(1024);
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // no header
    Int32(1);  // version 1.0
    Int32(0);
}

void Writer::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
}

// Layouts are told apart by address, not content, so a layout must stay alive, in place and
// unchanged while the writer is in use; an equal copy would be described again in full. Member
// values are not checked against the layout here.
void Writer::BeginObject(std::int32_t id, const ClassLayout& layout) {
    for (const auto& [seen, metadataId] : described) {
        if (seen == &layout) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(metadataId);
            return;
        }
    }
    described.emplace_back(&layout, id);
    Record(layout.libraryId ? RecordType::ClassWithMembersAndTypes
                            : RecordType::SystemClassWithMembersAndTypes);
    Int32(id);
    String(layout.name);
    Int32(static_cast<std::int32_t>(layout.memberNames.size()));
    for (const std::string& name : layout.memberNames) {
        String(name);
    }
    // The format wants the type bytes of all members before any of their extra info, so these two
    // loops can't be merged.
    for (const MemberType& type : layout.memberTypes) {
        Byte(static_cast<std::uint8_t>(type.binaryType));
    }
    for (const MemberType& type : layout.memberTypes) {
        AdditionalInfo(type);
    }
    // Must agree with the record type chosen above: a reader expects this trailing id only after
    // ClassWithMembersAndTypes.
    if (layout.libraryId) {
        Int32(*layout.libraryId);
    }
}

void Writer::AdditionalInfo(const MemberType& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        String(type.className);
        break;
    case BinaryType::Class:
        String(type.className);
        Int32(type.libraryId);
        break;
    // The other kinds are fully told by their type byte and add nothing.
    default:
        break;
    }
}

void Writer::Int32(std::int32_t value) {
    Bits(static_cast<std::uint32_t>(value), 4);
}
void Writer::Boolean(bool value) {
    Byte(value ? 1 : 0);
}
void Writer::DateTime(std::uint64_t bits) {
    Bits(bits, 8);
}

void Writer::Double(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bits(bits, 8);
}

void Writer::Single(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bits(bits, 4);
}

void Writer::Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void Writer::Nulls(std::int32_t count) {
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count <= 255) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void Writer::ArrayHeader(std::int32_t id, std::size_t length, PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(static_cast<std::int32_t>(length));
    Byte(static_cast<std::uint8_t>(type));
    // Makes room for the elements in one step: 1000 doubles reserve 8000 bytes beyond the header.
    out.reserve(out.size() + length * static_cast<std::size_t>(PrimitiveSize(type)));
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const std::int32_t> values) {
    ArrayHeader(id, values.size(), PrimitiveType::Int32);
    for (const std::int32_t value : values) {
        Int32(value);
    }
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const double> values) {
    ArrayHeader(id, values.size(), PrimitiveType::Double);
    for (const double value : values) {
        Double(value);
    }
}

void Writer::PrimitiveArray(std::int32_t id, std::span<const float> values) {
    ArrayHeader(id, values.size(), PrimitiveType::Single);
    for (const float value : values) {
        Single(value);
    }
}

// A vector<bool> is packed and can't be viewed as a span, hence its own overload; each element
// still takes a whole byte.
void Writer::PrimitiveArray(std::int32_t id, const std::vector<bool>& values) {
    ArrayHeader(id, values.size(), PrimitiveType::Boolean);
    for (const bool value : values) {
        Boolean(value);
    }
}

void Writer::ObjectArray(std::int32_t id, const MemberType& elementType, std::int32_t length) {
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1); // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(elementType.binaryType));
    AdditionalInfo(elementType);
}

// Moves the buffer out, so nothing may be written afterwards.
std::vector<std::uint8_t> Writer::Finish() {
    Record(RecordType::MessageEnd);
    return std::move(out);
}

// Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 with size 4 gives
// 04 03 02 01.
void Writer::Bits(std::uint64_t bits, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

// The length is in bytes and goes out seven bits at a time, lowest group first, with the high bit
// set while more follow: 127 is the one byte 7F, 300 becomes AC 02.
void Writer::String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        Byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace nrbf
