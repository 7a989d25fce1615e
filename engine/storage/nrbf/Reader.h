#pragma once

#include "engine/storage/nrbf/ByteReader.h"
#include "engine/storage/nrbf/Document.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace nrbf {

// Reads a stream of untrusted bytes into a Document, or throws FormatError.
// Counts are bounded by the bytes left, array slots and member values by the size of the
// stream, nesting of inline records by kMaxDepth; references are resolved once the whole
// stream is read.
class Reader {
  public:
    static constexpr int kMaxDepth = 64;
    // Values reachable from the root, per byte of stream: room for shared objects, no more.
    static constexpr std::size_t kExpansionPerByte = 8;

    static Document Read(std::span<const std::uint8_t> bytes);

  private:
    // Where an object's values sit in the document's block.
    struct ValueRun {
        std::size_t start = 0;
        std::size_t count = 0;
        bool refers = false; // holds a reference, for linking to look at
    };

    explicit Reader(std::span<const std::uint8_t> bytes);

    void ReadHeader();
    void ReadTopLevel();
    // Reads BinaryLibrary records on the way; `offset` is where the returned record starts.
    RecordType NextRecordType(std::size_t& offset);
    Value ReadValueRecord(int depth, std::int32_t* nullRun);
    std::int32_t ReadObject(RecordType type, std::size_t offset, int depth);
    void ReadLibrary();

    const ClassInfo& ReadClassInfo(bool system);
    ValueRun ReadMembers(const ClassInfo& info, std::size_t offset, int depth);
    ValueRun ReadPrimitiveElements(PrimitiveType type, std::int32_t length);
    ValueRun ReadObjectElements(std::int32_t length, int depth);
    // Inline: most of a save's values are primitives.
    Value ReadPrimitive(PrimitiveType type) {
        const std::size_t offset = in.Offset();
        const std::uint64_t bits = in.Bits(PrimitiveSize(type));
        if (type == PrimitiveType::Boolean && bits > 1) {
            FailBoolean(offset, bits);
        }
        return Value::Primitive(type, bits);
    }
    [[noreturn]] void FailBoolean(std::size_t offset, std::uint64_t bits) const;
    PrimitiveType ReadPrimitiveType();
    BinaryType ReadBinaryType();
    MemberType ReadAdditionalInfo(BinaryType type);
    std::int32_t ReadObjectId();
    std::int32_t ReadLength();

    // Places the object in the document before its values are read, so that its position is
    // known once and nested records follow it.
    std::uint32_t Begin(std::int32_t id, std::size_t offset);
    ValueRun Reserve(std::size_t count);
    // The slot of an object id: the flat table for the ids writers use (1 up to the stream's
    // size), a map for any other; kAbsent until the id is defined.
    std::uint32_t& DefineSlot(std::int32_t id) {
        if (id > 0 && static_cast<std::size_t>(id) < denseIndex.size()) {
            return denseIndex[static_cast<std::size_t>(id)];
        }
        return DefineSlotBeyond(id);
    }
    std::uint32_t& DefineSlotBeyond(std::int32_t id);
    // The object's position; kAbsent for an id never defined.
    std::uint32_t Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseIndex.size()) {
            return denseIndex[static_cast<std::size_t>(id)];
        }
        return FindSparse(id);
    }
    std::uint32_t FindSparse(std::int32_t id) const;
    // Resolves every reference and gives each object its run of values.
    void Link();
    std::uint64_t LinkObject(std::size_t index, std::span<std::uint64_t> expanded);
    // Walks the graph from the root for cycles and the expansion bound, unless linking found
    // both impossible.
    void CheckGraph();
    void Expand(std::uint64_t& total, std::uint64_t more, const Object& object) const;

    ByteReader in;
    Document doc;
    // By object position: where its values are, and the class its record describes for
    // ClassWithId records to name.
    struct Placement {
        ValueRun run;
        const ClassInfo* describes = nullptr;
    };
    std::vector<Placement> placements;
    std::size_t slotsLeft;
    // Every member value takes at least one byte, so a stream holds no more members than bytes;
    // members are reserved before nested records are read, so this bounds what is reserved.
    std::size_t membersLeft;
    std::int32_t rootId = 0;
    // Linking walks back from the last object: while every reference points to a later object,
    // each object's expansion (values reachable from it, shared ones once per reference) is
    // known before its holders need it.
    bool referencesOnlyForward = true;
    bool someExpandTooFar = false;
    std::vector<std::uint32_t> denseIndex;
    std::unordered_map<std::int32_t, std::uint32_t> sparseIndex;
};

} // namespace nrbf
