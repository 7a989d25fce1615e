/*
 * Decodes a byte stream into a list of objects and one shared block of values, then resolves ids
 * to positions and checks the resulting graph. ReadTopLevel hands object records to ReadObject,
 * which reaches nested ones through ReadMembers or ReadObjectElements and ReadValueRecord. Until
 * Link runs, references carry only ids and objects have no view of their values; where each run
 * lies is kept in placements. The vectors may move while records are read, so the code holds
 * positions in them rather than pointers.
 */
#include "engine/storage/nrbf/Reader.h"

#include "engine/storage/nrbf/FormatError.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

namespace nrbf {

namespace {

constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

std::string RecordName(int type) {
    return "record type " + std::to_string(type);
}

// String records are not listed, so they are refused both at top level and as values. ReadObject
// relies on this list: what its cases leave over can only be ArraySingleObject.
bool IsObjectRecord(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
        return true;
    default:
        return false;
    }
}

} // namespace

// Room for what a save of this size usually holds (ours take some 30 bytes an object and 10 a
// value), so that the blocks rarely grow; never more than the stream could hold.
constexpr std::size_t kBytesPerObjectGuess = 16;
constexpr std::size_t kBytesPerValueGuess = 8;
constexpr std::size_t kFirstIds = 16;

// A stream of 1600 bytes gets room for 100 objects and 200 values, 116 id slots, and allowances of
// 1600 array slots and 1600 members.
Reader::Reader(std::span<const std::uint8_t> bytes)
    : in(bytes), slotsLeft(bytes.size()), membersLeft(bytes.size()) {
    const std::size_t objects = bytes.size() / kBytesPerObjectGuess;
    doc.objects.reserve(objects);
    placements.reserve(objects);
    // Ids as writers number them: one for each record, from 1.
    denseIndex.assign(std::min(objects + kFirstIds, bytes.size()), kAbsent);
    doc.values.reserve(bytes.size() / kBytesPerValueGuess);
}

// Each step needs the one before: Link can look up ids only once all objects have positions, and
// CheckGraph follows the targets and views that Link sets. Moving the document hands over its
// value buffer, so those views stay valid.
Document Reader::Read(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    reader.ReadHeader();
    reader.ReadTopLevel();
    reader.Link();
    reader.CheckGraph();
    return std::move(reader.doc);
}

// The header is the record type at offset 0 and four Int32 fields at 1, 5, 9 and 13, which is
// where the fixed offsets in the messages come from, also the one in Link.
void Reader::ReadHeader() {
    if (in.Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        in.FailAt(0, "not a serialization stream: no header record");
    }
    rootId = in.Int32();
    in.Int32(); // header id: no headers in object streams
    const std::int32_t major = in.Int32();
    const std::int32_t minor = in.Int32();
    if (major != 1 || minor != 0) {
        in.FailAt(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                         " is not 1.0");
    }
    if (rootId == 0) {
        in.FailAt(1, "root id is 0");
    }
}

void Reader::ReadTopLevel() {
    for (;;) {
        std::size_t offset = 0;
        const RecordType type = NextRecordType(offset);
        if (type == RecordType::MessageEnd) {
            break;
        }
        if (!IsObjectRecord(type)) {
            in.FailAt(offset, RecordName(static_cast<int>(type)) + " outside of an object");
        }
        ReadObject(type, offset, 0);
    }
    if (in.Remaining() != 0) {
        in.Fail(std::to_string(in.Remaining()) + " bytes after the end of the message");
    }
}

// The code is cast unchecked, so callers must expect numbers outside the enum; IsObjectRecord
// turns those down. The offset is taken anew on each pass, so it never points at a skipped
// library.
RecordType Reader::NextRecordType(std::size_t& offset) {
    for (;;) {
        offset = in.Offset();
        const std::uint8_t type = in.Byte();
        if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            return static_cast<RecordType>(type);
        }
        ReadLibrary();
    }
}

void Reader::ReadLibrary() {
    const std::size_t offset = in.Offset();
    const std::int32_t id = in.Int32();
    if (!doc.libraries.emplace(id, in.String()).second) {
        in.FailAt(offset, "library id " + std::to_string(id) + " is defined twice");
    }
}

// Turns one record into one value. An object written inline is stored in the document and comes
// back as a reference to its id, so Link treats it like a MemberReference. nullRun is written only
// for a run of nulls; a member passes nullptr, having room for a single value.
Value Reader::ReadValueRecord(int depth, std::int32_t* nullRun) {
    std::size_t offset = 0;
    const RecordType type = NextRecordType(offset);
    switch (type) {
    case RecordType::MemberReference: {
        const std::int32_t id = in.Int32();
        if (id == 0) {
            in.FailAt(offset, "reference to object id 0");
        }
        return Value::Reference(id);
    }
    case RecordType::ObjectNull:
        return Value::Null();
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
        if (nullRun == nullptr) {
            in.FailAt(offset, "a run of nulls outside of an array");
        }
        *nullRun = type == RecordType::ObjectNullMultiple256 ? in.Byte() : in.Int32();
        // Catches a zero byte as well as a negative Int32. ReadObjectElements advances by this
        // count and would not move on with 0.
        if (*nullRun < 1) {
            in.FailAt(offset, "a run of " + std::to_string(*nullRun) + " nulls");
        }
        return Value::Null();
    }
    case RecordType::MemberPrimitiveTyped:
        return ReadPrimitive(ReadPrimitiveType());
    default:
        if (!IsObjectRecord(type)) {
            in.FailAt(offset, RecordName(static_cast<int>(type)) + " where a value belongs");
        }
        return Value::Reference(ReadObject(type, offset, depth));
    }
}

std::int32_t Reader::ReadObject(RecordType type, std::size_t offset, int depth) {
    // Top-level records have depth 0 and each inline level adds one, so 64 passes and 65 is
    // refused. This bounds the recursion; references add no depth.
    if (depth > kMaxDepth) {
        in.FailAt(offset, "records nested deeper than " + std::to_string(kMaxDepth));
    }
    const std::int32_t id = ReadObjectId();
    std::uint32_t index = 0;
    ValueRun run;
    switch (type) {
    case RecordType::ClassWithId: {
        const std::int32_t metadataId = in.Int32();
        // Looked up before Begin, so a record naming its own new id as its class finds nothing.
        // Only records with a full description set describes, so naming another ClassWithId object
        // fails too.
        const std::uint32_t describer = Find(metadataId);
        if (describer == kAbsent || placements[describer].describes == nullptr) {
            in.FailAt(offset,
                      "class of object id " + std::to_string(metadataId) + " was never described");
        }
        const ClassInfo& info = *placements[describer].describes;
        index = Begin(id, offset);
        doc.objects[index].classInfo = &info;
        run = ReadMembers(info, offset, depth);
        break;
    }
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
        index = Begin(id, offset);
        const ClassInfo& info = ReadClassInfo(type == RecordType::SystemClassWithMembersAndTypes);
        doc.objects[index].classInfo = &info;
        // Set before the members are read, so that an object nested in this one can already name
        // its class.
        placements[index].describes = &info;
        run = ReadMembers(info, offset, depth);
        break;
    }
    case RecordType::BinaryArray: {
        index = Begin(id, offset);
        const std::uint8_t arrayType = in.Byte();
        const std::int32_t rank = in.Int32();
        if (arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single) || rank != 1) {
            in.FailAt(offset, "only single-dimension arrays are read");
        }
        const std::int32_t length = ReadLength();
        const MemberType elementType = ReadAdditionalInfo(ReadBinaryType());
        doc.objects[index].elementType = {elementType.binaryType, elementType.primitive};
        run = elementType.IsPrimitive() ? ReadPrimitiveElements(elementType.primitive, length)
                                        : ReadObjectElements(length, depth);
        break;
    }
    case RecordType::ArraySinglePrimitive: {
        index = Begin(id, offset);
        const std::int32_t length = ReadLength();
        const PrimitiveType primitive = ReadPrimitiveType();
        doc.objects[index].elementType = {BinaryType::Primitive, primitive};
        run = ReadPrimitiveElements(primitive, length);
        break;
    }
    default: { // ArraySingleObject
        index = Begin(id, offset);
        const std::int32_t length = ReadLength();
        run = ReadObjectElements(length, depth);
        break;
    }
    }
    // Stored by index, as nested objects may have moved placements in the meantime.
    placements[index].run = run;
    return id;
}

std::int32_t Reader::ReadObjectId() {
    const std::size_t offset = in.Offset();
    const std::int32_t id = in.Int32();
    if (id == 0) {
        in.FailAt(offset, "object id 0");
    }
    return id;
}

// Takes the length out of an allowance shared by all arrays, because a few bytes can stand for a
// long run of nulls. With 1000 bytes, an array of 700 leaves 300, and a later one of 400 is
// refused before anything is reserved.
std::int32_t Reader::ReadLength() {
    const std::size_t offset = in.Offset();
    const std::int32_t length = in.Int32();
    if (length < 0) {
        in.FailAt(offset, "negative array length " + std::to_string(length));
    }
    if (static_cast<std::size_t>(length) > slotsLeft) {
        in.FailAt(offset, "array of " + std::to_string(length) +
                              " elements is more than the stream could hold");
    }
    slotsLeft -= static_cast<std::size_t>(length);
    return length;
}

// Objects and placements grow together, so one position serves both. Filling the slot before the
// body is read lets nested records find this object by id.
std::uint32_t Reader::Begin(std::int32_t id, std::size_t offset) {
    std::uint32_t& slot = DefineSlot(id);
    if (slot != kAbsent) {
        in.FailAt(offset, "object id " + std::to_string(id) + " is defined twice");
    }
    slot = static_cast<std::uint32_t>(doc.objects.size());
    Object& object = doc.objects.emplace_back();
    object.id = id;
    object.offset = offset;
    placements.emplace_back();
    return slot;
}

Reader::ValueRun Reader::Reserve(std::size_t count) {
    const ValueRun run{doc.values.size(), count};
    doc.values.resize(run.start + count);
    return run;
}

std::uint32_t& Reader::DefineSlotBeyond(std::int32_t id) {
    if (id > 0 && static_cast<std::size_t>(id) < in.Size()) {
        const auto position = static_cast<std::size_t>(id);
        denseIndex.resize(std::max(position + 1, 2 * denseIndex.size()), kAbsent);
        return denseIndex[position];
    }
    return sparseIndex.emplace(id, kAbsent).first->second;
}

std::uint32_t Reader::FindSparse(std::int32_t id) const {
    const auto found = sparseIndex.find(id);
    return found == sparseIndex.end() ? kAbsent : found->second;
}

// Reads the parts in wire order: class name, count, all names, all types, their details and,
// unless it is a system class, the library id. Each ClassInfo has its own heap block, so the
// returned reference holds while nested records add more classes.
const ClassInfo& Reader::ReadClassInfo(bool system) {
    auto info = std::make_unique<ClassInfo>();
    info->name = in.String();
    const std::size_t countOffset = in.Offset();
    // With 20 bytes left after the count, 10 members pass and 11 are refused before any memory is
    // set aside.
    const std::int32_t count = in.Int32();
    // Each member takes at least a name length and a type byte.
    if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 2) {
        in.FailAt(countOffset,
                  "member count " + std::to_string(count) + " is more than the stream could hold");
    }
    info->memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        info->memberNames.push_back(in.String());
    }
    // All the member types come first, then what each needs beside it.
    info->memberTypes.resize(static_cast<std::size_t>(count));
    for (MemberType& type : info->memberTypes) {
        type.binaryType = ReadBinaryType();
    }
    for (MemberType& type : info->memberTypes) {
        type = ReadAdditionalInfo(type.binaryType);
    }
    if (!system) {
        const std::size_t libraryOffset = in.Offset();
        const std::int32_t libraryId = in.Int32();
        if (doc.LibraryName(libraryId) == nullptr) {
            in.FailAt(libraryOffset, "library id " + std::to_string(libraryId) +
                                         " was not defined before its class");
        }
        info->libraryId = libraryId;
    }
    doc.classes.push_back(std::move(info));
    return *doc.classes.back();
}

// String, Object and the arrays of either have no details on the wire, so nothing is read for
// them.
MemberType Reader::ReadAdditionalInfo(BinaryType type) {
    MemberType member;
    member.binaryType = type;
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        member.primitive = ReadPrimitiveType();
        break;
    case BinaryType::SystemClass:
        member.className = in.String();
        break;
    case BinaryType::Class:
        member.className = in.String();
        member.libraryId = in.Int32();
        break;
    default:
        break;
    }
    return member;
}

BinaryType Reader::ReadBinaryType() {
    const std::uint8_t code = in.Byte();
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        in.FailAt(in.Offset() - 1, "unknown member type " + std::to_string(code));
    }
    return static_cast<BinaryType>(code);
}

PrimitiveType Reader::ReadPrimitiveType() {
    const std::uint8_t code = in.Byte();
    const auto type = static_cast<PrimitiveType>(code);
    // The known codes have gaps, so the size decides instead of a range. Refusing size 0 also
    // keeps ReadPrimitiveElements from dividing by zero.
    if (PrimitiveSize(type) == 0) {
        in.FailAt(in.Offset() - 1, "primitive type " + std::to_string(code) + " is not read");
    }
    return type;
}

void Reader::FailBoolean(std::size_t offset, std::uint64_t bits) const {
    in.FailAt(offset, "Boolean byte " + std::to_string(bits) + " is neither 0 nor 1");
}

// Values go into the document's block by position, since nested records add theirs behind
// while these are still being read.
Reader::ValueRun Reader::ReadMembers(const ClassInfo& info, std::size_t offset, int depth) {
    const std::size_t count = info.memberTypes.size();
    // One description can serve many ClassWithId records, so each object draws on the allowance
    // anew: in a stream of 2000 bytes, a class of 500 members can be begun four times at most.
    if (count > membersLeft) {
        in.FailAt(offset, "object of " + std::to_string(count) +
                              " members is more than the stream could hold");
    }
    membersLeft -= count;
    ValueRun run = Reserve(count);
    for (std::size_t i = 0; i < run.count; ++i) {
        const MemberType& type = info.memberTypes[i];
        // A member declared primitive is bare bytes without a record type; any other starts a
        // record, which may bring nested objects.
        const Value value = type.IsPrimitive() ? ReadPrimitive(type.primitive)
                                               : ReadValueRecord(depth + 1, nullptr);
        run.refers = run.refers || value.kind == ValueKind::Reference;
        doc.values[run.start + i] = value;
    }
    return run;
}

Reader::ValueRun Reader::ReadPrimitiveElements(PrimitiveType type, std::int32_t length) {
    const auto size = static_cast<std::size_t>(PrimitiveSize(type));
    // Dividing keeps the check free of overflow: with 30 bytes left, at most 3 Doubles fit.
    if (static_cast<std::size_t>(length) > in.Remaining() / size) {
        in.Fail("array of " + std::to_string(length) + " elements runs past the end");
    }
    const std::size_t start = in.Offset();
    const std::uint8_t* at = in.Take(static_cast<std::size_t>(length) * size);
    const ValueRun run = Reserve(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < run.count; ++i) {
        const std::uint64_t bits = ByteReader::Little(at + i * size, size);
        if (type == PrimitiveType::Boolean && bits > 1) {
            FailBoolean(start + i, bits);
        }
        doc.values[run.start + i] = Value::Primitive(type, bits);
    }
    return run;
}

// Each record fills one element, or several for a run of nulls. For length 5, a reference followed
// by a run of 4 fills the array, while a run of 5 is refused with 4 elements left. Length 0 reads
// nothing.
Reader::ValueRun Reader::ReadObjectElements(std::int32_t length, int depth) {
    ValueRun run = Reserve(static_cast<std::size_t>(length));
    std::size_t filled = 0;
    while (filled < run.count) {
        const std::size_t offset = in.Offset();
        // Back to 1 for each record, since ReadValueRecord changes it only for a run.
        std::int32_t nulls = 1;
        const Value value = ReadValueRecord(depth + 1, &nulls);
        const std::size_t left = run.count - filled;
        if (static_cast<std::size_t>(nulls) > left) {
            in.FailAt(offset, "a run of " + std::to_string(nulls) + " nulls where " +
                                  std::to_string(left) + " elements are left");
        }
        run.refers = run.refers || value.kind == ValueKind::Reference;
        for (std::int32_t k = 0; k < nulls; ++k) {
            doc.values[run.start + filled++] = value;
        }
    }
    return run;
}

void Reader::Link() {
    const std::uint32_t root = Find(rootId);
    if (root == kAbsent) {
        in.FailAt(1, "root object id " + std::to_string(rootId) + " is not in the stream");
    }
    doc.rootIndex = root;
    std::vector<std::uint64_t> expanded(doc.objects.size());
    // Later objects come first, so their totals are ready when an earlier object refers to them.
    for (std::size_t i = doc.objects.size(); i-- > 0;) {
        expanded[i] = LinkObject(i, expanded);
    }
}

// Expansions are capped just past the bound: beyond it only the walk from the root can tell
// whether the object counts.
std::uint64_t Reader::LinkObject(std::size_t index, std::span<std::uint64_t> expanded) {
    // For 100 bytes the bound is 800 and the cap 801, which stands for 801 or more. An object of 3
    // values, two of them references to a later object that expands to 10, totals 23.
    const std::uint64_t cap = std::uint64_t{kExpansionPerByte} * in.Size() + 1;
    Object& object = doc.objects[index];
    const std::span<Value> run =
        std::span<Value>(doc.values)
            .subspan(placements[index].run.start, placements[index].run.count);
    // The view is taken only now that doc.values has stopped growing; an earlier one could point
    // into a block since moved.
    object.values = run;
    std::uint64_t total = run.size();
    if (!placements[index].run.refers) {
        return total;
    }
    for (Value& value : run) {
        if (value.kind != ValueKind::Reference) {
            continue;
        }
        value.target = Find(value.ReferenceId());
        if (value.target == kAbsent) {
            in.FailAt(object.offset, "reference to object id " +
                                         std::to_string(value.ReferenceId()) +
                                         ", which the stream never defines");
        }
        // Includes a reference to the object itself. The target's total is not known yet, so it is
        // left out and CheckGraph must walk. A cycle needs at least one such reference, so without
        // any there is none.
        if (value.target <= index) {
            referencesOnlyForward = false;
        } else {
            total = std::min(total + expanded[value.target], cap);
        }
    }
    someExpandTooFar = someExpandTooFar || total == cap;
    return total;
}

// Both amounts are small enough that the sum cannot wrap, as each total was held to the bound
// before. Landing exactly on the bound passes.
void Reader::Expand(std::uint64_t& total, std::uint64_t more, const Object& object) const {
    total += more;
    if (total > std::uint64_t{kExpansionPerByte} * in.Size()) {
        in.FailAt(object.offset, "shared objects expand to more values than the stream could hold");
    }
}

// A reference back to an object still being walked is a cycle; only objects reachable from
// the root count towards the expansion bound.
void Reader::CheckGraph() {
    // Otherwise the graph is walked depth first with a stack of its own, since a chain of
    // references may be far longer than kMaxDepth. Open objects are those on the stack; Done ones
    // have their final total.
    if (referencesOnlyForward && !someExpandTooFar) {
        return;
    }
    enum : std::uint8_t { Unseen, Open, Done };
    const std::size_t count = doc.objects.size();
    std::vector<std::uint8_t> state(count, Unseen);
    std::vector<std::uint64_t> expanded(count, 0);
    struct Step {
        std::uint32_t index;
        std::size_t next;
    };
    std::vector<Step> stack{{static_cast<std::uint32_t>(doc.rootIndex), 0}};
    state[doc.rootIndex] = Open;
    while (!stack.empty()) {
        Step& step = stack.back();
        const Object& object = doc.objects[step.index];
        if (step.next == object.values.size()) {
            // An object's own values are added last, after its targets. With 2 values that both
            // refer to a leaf of 5, the total is 5 when the leaf is popped, 10 after the second
            // reference and 12 here.
            Expand(expanded[step.index], object.values.size(), object);
            state[step.index] = Done;
            const std::uint32_t done = step.index;
            stack.pop_back();
            if (!stack.empty()) {
                const Step& parent = stack.back();
                Expand(expanded[parent.index], expanded[done], doc.objects[parent.index]);
            }
            continue;
        }
        // Advanced before any push, so the walk resumes behind this value when the target is done.
        const Value& value = object.values[step.next++];
        if (value.kind != ValueKind::Reference) {
            continue;
        }
        switch (state[value.target]) {
        case Open:
            in.FailAt(object.offset,
                      "reference cycle through object id " + std::to_string(value.ReferenceId()));
        case Done:
            // A shared object adds its finished total once more for each further reference,
            // without a second walk.
            Expand(expanded[step.index], expanded[value.target], object);
            break;
        default:
            state[value.target] = Open;
            // This may move the stack, so step must not be used after it.
            stack.push_back({value.target, 0});
            break;
        }
    }
}

} // namespace nrbf
