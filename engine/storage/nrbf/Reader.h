#pragma once

#include "engine/storage/nrbf/ByteReader.h"
#include "engine/storage/nrbf/Document.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

namespace nrbf {

// Reads a stream of untrusted bytes into a Document, or throws FormatError.
// Counts are bounded by the bytes left, array slots by the size of the stream, nesting of
// inline records by kMaxDepth; references are resolved once the whole stream is read.
class Reader {
  public:
    static constexpr int kMaxDepth = 64;
    // Values reachable from the root, per byte of stream: room for shared objects, no more.
    static constexpr std::size_t kExpansionPerByte = 8;

    static Document Read(std::span<const std::uint8_t> bytes);

  private:
    explicit Reader(std::span<const std::uint8_t> bytes) : in(bytes), slotsLeft(bytes.size()) {}

    void ReadHeader();
    void ReadTopLevel();
    // Reads BinaryLibrary records on the way; `offset` is where the returned record starts.
    RecordType NextRecordType(std::size_t& offset);
    Value ReadValueRecord(int depth, std::int32_t* nullRun);
    std::int32_t ReadObject(RecordType type, std::size_t offset, int depth);
    void ReadLibrary();

    const ClassInfo& ReadClassInfo(bool system);
    void ReadMembers(Object& object, int depth);
    void ReadPrimitiveElements(Object& object, std::int32_t length);
    void ReadObjectElements(Object& object, std::int32_t length, int depth);
    Value ReadPrimitive(PrimitiveType type);
    PrimitiveType ReadPrimitiveType();
    BinaryType ReadBinaryType();
    MemberType ReadAdditionalInfo(BinaryType type);
    std::int32_t ReadObjectId();
    std::int32_t ReadLength();

    void Begin(Object& object, std::int32_t id, std::size_t offset);
    void Keep(Object&& object);
    void Link();
    void CheckGraph();
    void Expand(std::uint64_t& total, std::uint64_t more, const Object& object) const;

    ByteReader in;
    Document doc;
    std::size_t slotsLeft;
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, std::uint32_t> objectIndex;
    std::unordered_map<std::int32_t, const ClassInfo*> classById;
};

} // namespace nrbf
