#pragma once

#include "engine/storage/nrbf/Format.h"
#include "engine/storage/nrbf/MemberType.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf {

// A class as the writer describes it: the first object of it carries the description, later
// ones point back to that object (ClassWithId), as .NET does.
struct ClassLayout {
    std::string name;
    std::optional<std::int32_t> libraryId; // none for a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// Writes a stream record by record. The caller writes objects in the order .NET does (the
// root, then every referenced object breadth first) and member values in layout order.
class Writer {
  public:
    explicit Writer(std::int32_t rootId);

    void Library(std::int32_t id, std::string_view name);
    void BeginObject(std::int32_t id, const ClassLayout& layout);

    void Int32(std::int32_t value);
    void Boolean(bool value);
    void Double(double value);
    void Single(float value);
    void DateTime(std::uint64_t bits);
    void Reference(std::int32_t id);
    void Nulls(std::int32_t count); // one ObjectNull, or a run record

    void PrimitiveArray(std::int32_t id, std::span<const std::int32_t> values);
    void PrimitiveArray(std::int32_t id, std::span<const double> values);
    void PrimitiveArray(std::int32_t id, std::span<const float> values);
    void PrimitiveArray(std::int32_t id, const std::vector<bool>& values);
    // A rank-1 BinaryArray header; its `length` element values follow.
    void ObjectArray(std::int32_t id, const MemberType& elementType, std::int32_t length);

    std::vector<std::uint8_t> Finish(); // MessageEnd, and the bytes
    std::size_t Size() const { return out.size(); }

  private:
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(std::uint8_t value) { out.push_back(value); }
    void Bits(std::uint64_t bits, int size);
    void String(std::string_view text);
    void AdditionalInfo(const MemberType& type);
    void ArrayHeader(std::int32_t id, std::size_t length, PrimitiveType type);

    std::vector<std::uint8_t> out;
    std::vector<std::pair<const ClassLayout*, std::int32_t>> described;
};

} // namespace nrbf
