/*
 * Builds small NRBF streams in memory and checks what the reader makes of them: bad ones must end
 * in a FormatError with the exact byte offset and a telling reason, and good ones must give a
 * Document whose values and references can be followed. Most streams come from one helper that
 * writes the fixed start and end around a callback's records; records the writer cannot produce
 * are spliced in as raw bytes. The last two tests go on to matching a read object against an
 * expected class shape and to stripping assemblies from type names.
 */
#include "engine/storage/nrbf/ClassShape.h"
#include "engine/storage/nrbf/FormatError.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/TypeName.h"
#include "engine/storage/nrbf/Writer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace nrbf;
using Bytes = std::vector<std::uint8_t>;

// The one member refers to the same class, so nodes can be chained to any depth or closed into a
// cycle.
const ClassLayout kNode{"Node", 2, {"next"}, {MemberType::Class("Node", 2)}};
// Its single untyped member can take an array, a reference or a null, which makes it the root for
// the array cases.
const ClassLayout kHolder{"Holder", 2, {"items"}, {MemberType{}}};
// The order count, flag matters: the shape test asks for flag first, to show that binding does not
// go by position.
const ClassLayout kPair{
    "Pair",
    2,
    {"count", "flag"},
    {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Boolean)}};

// A stream with root 1 in library 2, its records written by `body`.
Bytes Stream(const std::function<void(Writer&)>& body) {
    // The root id is fixed here, so a body must write an object with id 1 unless the missing root
    // is the point. Library 2 is the one the layouts above name, and it has to be defined before a
    // class that uses it.
    Writer w(1);
    w.Library(2, "Test, Version=1.0.0.0");
    body(w);
    return w.Finish();
}

// One broken stream and the error it must cause. The offset is taken from the writer's size while
// the stream is being built, so it stays right if an earlier record changes length.
struct HostileCase {
    const char* name;
    std::function<Bytes(std::size_t& offset)> make; // sets the offset the error must name
    const char* reason;
};

TEST(NrbfReaderTest, HostileStreamsAreFormatErrors) {
    const HostileCase cases[] = {
        {"reference to itself",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 // Taken before BeginObject, so it points at the first byte of the object's record
                 // and not at the reference inside it.
                 offset = w.Size();
                 w.BeginObject(1, kNode);
                 w.Reference(1);
             });
         },
         "reference cycle through object id 1"},
        {"cycle of two",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kNode);
                 w.Reference(3);
                 // The error is expected at object 3, whose reference closes the loop, while the
                 // reason names object 1, the one that is reached again.
                 offset = w.Size();
                 w.BeginObject(3, kNode);
                 w.Reference(1);
             });
         },
         "reference cycle through object id 1"},
        {"inline records nested too deep",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 // Runs from 0 to kMaxDepth + 1, which with a limit of 64 opens 66 nested objects.
                 // The offset is overwritten on each pass and ends at the innermost one.
                 for (int depth = 0; depth <= Reader::kMaxDepth + 1; ++depth) {
                     offset = w.Size();
                     // The root needs id 1; the nested objects take -2, -3 and so on, so no id
                     // repeats and the depth is the only thing wrong.
                     w.BeginObject(depth == 0 ? 1 : -depth - 1, kNode);
                 }
                 w.Nulls(1);
             });
         },
         "nested deeper than 64"},
        {"shared arrays expanding beyond the stream",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 w.Reference(10);
                 // Arrays 10 to 14 have 64 slots each, and each of the first four fills its slots
                 // with references to the next. Array 14 stands for 64 values, 13 for 64 * 64 =
                 // 4096 and 12 for 262144, although the stream spends only one short record on
                 // each reference. Array 13 still passes, so the error belongs to 12, which is
                 // level 2.
                 for (int level = 0; level < 5; ++level) {
                     if (level == 2) {
                         offset = w.Size(); // the first whose values run over
                     }
                     w.ObjectArray(10 + level, MemberType{}, 64);
                     for (int i = 0; i < 64; ++i) {
                         if (level < 4) {
                             w.Reference(11 + level);
                         }
                     }
                     if (level == 4) {
                         // The last array has nothing to refer to, so one run fills all its slots
                         // and ends the chain.
                         w.Nulls(64);
                     }
                 }
             });
         },
         "expand to more values than the stream could hold"},
        {"nested objects reserving more members than the stream has bytes",
         [](std::size_t& offset) {
             // Each level reserves its members before its first member is read.
             static const ClassLayout wide{"Wide", 2, std::vector<std::string>(2000),
                                           std::vector<MemberType>(2000)};
             return Stream([&](Writer& w) {
                 // No member is ever written, so each object opens inside the first member of the
                 // one before. The error is expected at the third, where the members reserved
                 // reach 3 * 2000 = 6000; the first two pass, so the limit has to count all open
                 // objects together and not each alone.
                 for (int level = 0; level < 3; ++level) {
                     offset = w.Size();
                     w.BeginObject(level == 0 ? 1 : -level - 1, wide);
                 }
             });
         },
         "object of 2000 members is more than the stream could hold"},
        {"null run longer than its array",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 w.ObjectArray(-2, MemberType{}, 3);
                 offset = w.Size();
                 // One record that claims five nulls for three slots; the error is placed at the
                 // run and not at the array.
                 w.Nulls(5);
             });
         },
         "a run of 5 nulls where 3 elements are left"},
        {"null run as a member",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 offset = w.Size();
                 // A member may be a single null, as other cases here show, but a run of two would
                 // also fill a slot that the one-member object does not have.
                 w.Nulls(2);
             });
         },
         "a run of nulls outside of an array"},
        {"object id defined twice",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 w.Reference(5);
                 w.PrimitiveArray(5, std::vector<bool>{true});
                 // The first definition is valid and answers the root's reference, so the error
                 // has to point at the second.
                 offset = w.Size();
                 w.PrimitiveArray(5, std::vector<bool>{false});
             });
         },
         "object id 5 is defined twice"},
        {"arrays claiming more slots than the stream has bytes",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 w.ObjectArray(-2, MemberType{}, 60);
                 w.Nulls(60);
                 w.ObjectArray(3, MemberType{}, 60);
                 // The record ends in a four-byte length and a one-byte element type, so the
                 // length starts five bytes back. The first array of 60 passes; only both
                 // together, 120 slots, exceed the bytes of this short stream, though each is
                 // filled by one small null run.
                 offset = w.Size() - 5; // the length, before the element type
                 w.Nulls(60);
             });
         },
         "array of 60 elements is more than the stream could hold"},
        {"primitive type we do not read",
         [](std::size_t& offset) {
             const ClassLayout wide{"Wide", 2, {"big"}, {MemberType::Primitive(PrimitiveType{9})}};
             Bytes bytes = Stream([&](Writer& w) {
                 // Steps over the record type (1), the object id (4), the name "Wide" with its
                 // length byte (5), the member count (4), the name "big" with its length byte (4)
                 // and the member type (1). What follows is the primitive type byte, where the
                 // error must point.
                 offset = w.Size() + 1 + 4 + 5 + 4 + 4 + 1;
                 w.BeginObject(1, wide);
                 // Eight bytes stand in for the member's value, so the stream does not simply end
                 // after the class description.
                 w.Int32(0);
                 w.Int32(0);
             });
             return bytes;
         },
         "primitive type 9 is not read"},
        {"root never written",
         [](std::size_t& offset) {
             // Offset 1 is the root id in the header, right after the header's record type byte.
             // This case builds its own writer because the shared helper always asks for root 1.
             offset = 1;
             Writer w(7);
             w.Library(2, "Test");
             return w.Finish();
         },
         "root object id 7 is not in the stream"},
        {"reference outside of an object",
         [](std::size_t& offset) {
             return Stream([&](Writer& w) {
                 w.BeginObject(1, kHolder);
                 // The null fills the root's only member and completes it, so the reference after
                 // it stands at the top level, where it belongs to nothing.
                 w.Nulls(1);
                 offset = w.Size();
                 w.Reference(1);
             });
         },
         "record type 9 outside of an object"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t offset = 0;
        // The offset is only known once the stream is built, so this has to run before the
        // comparison below.
        const Bytes bytes = c.make(offset);
        try {
            Reader::Read(bytes);
            ADD_FAILURE() << "read without error";
        } catch (const FormatError& e) {
            // The offset must match exactly, while the reason need only contain the expected text,
            // so the wording around it can change.
            EXPECT_EQ(e.Offset(), offset) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Records our writer never makes, written byte by byte after the header and the library.
TEST(NrbfReaderTest, MalformedRecordsAreFormatErrors) {
    // Header, library 2 and the end marker, with no records between. The case that defines a
    // library twice relies on id 2 being taken here.
    const Bytes start = Stream([](Writer&) {});
    const std::size_t body = start.size() - 1; // where MessageEnd was
    const struct {
        const char* name;
        // Integers are little-endian and four bytes long: four 0xff bytes make the length -1, and
        // 0xff, 0xff, 0, 0 make the count 65535.
        Bytes record;
        // For the undefined library: record type 1 byte, object id 4, name 'X' with its length 2,
        // member count 4, so the library id starts at 11. For the Boolean array: type 1, id 4,
        // length 4, element type 1, so the elements are at 10, 11 and 12, and the third is the bad
        // one.
        std::size_t offset; // from the start of the record
        const char* reason;
    } cases[] = {
        {"class described nowhere", {1, 1, 0, 0, 0, 77, 0, 0, 0}, 0, "was never described"},
        {"library never defined",
         {5, 1, 0, 0, 0, 1, 'X', 0, 0, 0, 0, 9, 0, 0, 0},
         11,
         "library id 9 was not defined"},
        {"two-dimensional array",
         {7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 8},
         0,
         "only single-dimension arrays"},
        {"negative array length", {15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 8}, 5, "negative"},
        {"Boolean element neither 0 nor 1",
         {15, 1, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 2},
         12,
         "Boolean byte 2 is neither 0 nor 1"},
        {"unknown member type",
         {5, 1, 0, 0, 0, 1, 'X', 1, 0, 0, 0, 1, 'a', 9},
         13,
         "unknown member type 9"},
        {"member count beyond the stream",
         {5, 1, 0, 0, 0, 1, 'X', 0xff, 0xff, 0, 0},
         7,
         "member count 65535"},
        {"object id 0", {15, 0, 0, 0, 0, 0, 0, 0, 0, 8}, 1, "object id 0"},
        {"library defined twice", {12, 2, 0, 0, 0, 0}, 1, "library id 2 is defined twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record takes the place of the end marker, which is put back after it. So the record
        // starts at `body`, and adding the case's offset gives the position in the whole stream.
        Bytes bytes(start.begin(), start.end() - 1);
        bytes.insert(bytes.end(), c.record.begin(), c.record.end());
        bytes.push_back(static_cast<std::uint8_t>(RecordType::MessageEnd));
        try {
            Reader::Read(bytes);
            ADD_FAILURE() << "read without error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.Offset(), body + c.offset) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfReaderTest, ReadsNullRunsSharedObjectsAndLongNames) {
    const std::string longName(300, 'n'); // a two-byte string length
    const ClassLayout named{longName, 2, {"items"}, {MemberType{}}};
    const Bytes bytes = Stream([&](Writer& w) {
        w.BeginObject(1, named);
        // Both the array and, below, the pair are referred to before they are written, so
        // references can only be resolved once the later records are known.
        w.Reference(3);
        w.ObjectArray(3, MemberType{}, 1 + 40 + 256 + 2);
        // Three run lengths for the ways to write nulls: a single one, a count that fits in a
        // byte, and 256, the first that does not.
        w.Nulls(1);
        w.Nulls(40);
        w.Nulls(256);
        w.Reference(4);
        w.Reference(4);
        w.BeginObject(4, kPair);
        w.Int32(-7);
        w.Boolean(true);
    });
    const Document doc = Reader::Read(bytes);
    EXPECT_EQ(doc.Root().classInfo->name, longName);
    const Object* array = doc.Target(doc.Root().values[0], doc.Root());
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->values.size(), 299u);
    // The runs cover 1 + 40 + 256 = 297 slots, indexes 0 to 296, and the two references follow at
    // 297 and 298. A run counted one off would shift this border.
    EXPECT_EQ(doc.Target(array->values[296], *array), nullptr);
    const Object* first = doc.Target(array->values[297], *array);
    // Compares addresses: both references must lead to one shared object and not to two equal
    // copies.
    EXPECT_EQ(first, doc.Target(array->values[298], *array));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->values[0].AsInt32(), -7);
    EXPECT_TRUE(first->values[1].AsBoolean());
}

TEST(NrbfReaderTest, ClassShapeMatchesMembersByNameAndType) {
    // Writes one object with the given layout, its values chosen by member type: true for a
    // Boolean, 5 for anything else. Only Boolean and Int32 members therefore give a sound stream.
    const auto read = [](const ClassLayout& layout) {
        return Reader::Read(Stream([&](Writer& w) {
            w.BeginObject(1, layout);
            for (const MemberType& type : layout.memberTypes) {
                type.primitive == PrimitiveType::Boolean ? w.Boolean(true) : w.Int32(5);
            }
        }));
    };
    ClassShape shape("Pair", {{"flag", PrimitiveType::Boolean}, {"count", PrimitiveType::Int32}});
    const Document inOrder = read(kPair);
    const auto members = shape.Bind(inOrder.Root());
    // Bind answers in the order of the shape, so index 0 is flag although the stream has count
    // first.
    EXPECT_TRUE(members[0]->AsBoolean());
    EXPECT_EQ(members[1]->AsInt32(), 5);

    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    // Each layout differs from the shape in one respect. The first name carries an assembly that
    // the message leaves out; the second lacks flag as well, yet the count is what must be
    // reported; "flags" shows that a longer name is no match.
    const struct {
        ClassLayout layout;
        const char* reason;
    } wrong[] = {
        {{"Pear, Other", 2, {"count", "flag"}, kPair.memberTypes}, "class Pear where Pair belongs"},
        {{"Pair", 2, {"count"}, {int32}}, "Pair has 1 members, not 2"},
        {{"Pair", 2, {"count", "flags"}, kPair.memberTypes}, "no member \"flag\""},
        {{"Pair", 2, {"count", "flag"}, {int32, int32}}, "member \"flag\" is of another type"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.reason);
        const Document doc = read(c.layout);
        try {
            // Built anew for each case, so nothing from an earlier Bind can affect the result.
            ClassShape("Pair", {{"flag", PrimitiveType::Boolean}, {"count", PrimitiveType::Int32}})
                .Bind(doc.Root());
            ADD_FAILURE() << "bound";
        } catch (const FormatError& e) {
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The assembly part goes at every nesting level, while array brackets and the comma between two
// type arguments stay: "[[System.Int32, mscorlib],[Mine, Eraforge]]" becomes
// "[[System.Int32],[Mine]]".
TEST(NrbfReaderTest, TypeNamesLoseTheirAssemblies) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mine", "Mine"},
        {"Mine, Eraforge, Version=0.9.0.0", "Mine"},
        {"Mine[]", "Mine[]"},
        {"System.Collections.Generic.List`1[[Mine, Eraforge, Version=1.0.0.0, Culture=neutral]]",
         "System.Collections.Generic.List`1[[Mine]]"},
        {"CustomData`1[[System.Collections.Generic.List`1[[Age, Old, Version=0.1]], mscorlib, "
         "Version=4.0.0.0]]",
         "CustomData`1[[System.Collections.Generic.List`1[[Age]]]]"},
        {"Dictionary`2[[System.Int32, mscorlib],[Mine, Eraforge]]",
         "Dictionary`2[[System.Int32],[Mine]]"},
    };
    for (const auto& [name, plain] : cases) {
        // Both functions run over the same table, so the matcher cannot drift from the form that
        // the stripping gives.
        EXPECT_EQ(TypeNameWithoutAssemblies(name), plain);
        EXPECT_TRUE(TypeNameMatches(name, plain)) << name;
    }
    // A name matches only the whole of its plain form.
    for (const auto& [name, plain] : {std::pair{"Mine, Eraforge", "Min"},
                                      {"Mine", "Mine[]"},
                                      {"List`1[[Mine, A]]", "List`1[[Mine]"},
                                      {"List`1[[Mine, A]]", "List`1[[Mint]]"}}) {
        // "Min" stops short of the name, "Mine[]" runs past it, "List`1[[Mine]" lacks the last
        // bracket and "Mint" differs in one letter; a mere prefix comparison would let some of
        // these through.
        EXPECT_FALSE(TypeNameMatches(name, plain)) << name << " as " << plain;
    }
}

} // namespace
