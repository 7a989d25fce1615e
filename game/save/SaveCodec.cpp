/*
 * Converts saved values to and from the .NET binary serialization format, in which a CustomData
 * wrapper holds the value in its SaveData member. Compile-time tables give each type its .NET name
 * and member layout. The Encoder writes the wrapper and then works through a queue of referenced
 * objects; the Decoder parses the whole stream first, then follows references from the root,
 * checks each class against its shape and builds fresh values. Layouts, the Encoder's Write
 * overloads and the Decoder's shapes describe the same members, so a change to a record must be
 * made in all three.
 */
#include "game/save/SaveCodec.h"

#include "engine/storage/nrbf/ClassShape.h"
#include "engine/storage/nrbf/Document.h"
#include "engine/storage/nrbf/FormatError.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

static_assert(sizeof(int) == 4, "saved ints are Int32");

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// Ids 1 and 2 are taken by the root and the library, which is why the Encoder numbers other
// objects from 3.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kLibrary =
    "Eraforge, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kList = "System.Collections.Generic.List`1";
// DateTime.MaxValue: the last tick of the year 9999.
constexpr std::uint64_t kMaxTicks = 3155378975999999999ULL;

// How each saved type is named in a file. A primitive has its PrimitiveType; the records are
// our own classes, named without a namespace in our library.
template <class T> struct Saved;
template <> struct Saved<int> {
    static constexpr std::string_view name = "System.Int32";
    static constexpr PrimitiveType primitive = PrimitiveType::Int32;
};
template <> struct Saved<bool> {
    static constexpr std::string_view name = "System.Boolean";
    static constexpr PrimitiveType primitive = PrimitiveType::Boolean;
};
template <> struct Saved<double> {
    static constexpr std::string_view name = "System.Double";
    static constexpr PrimitiveType primitive = PrimitiveType::Double;
};
template <> struct Saved<float> {
    static constexpr std::string_view name = "System.Single";
    static constexpr PrimitiveType primitive = PrimitiveType::Single;
};
template <> struct Saved<DateTime> {
    static constexpr std::string_view name = "System.DateTime";
    static constexpr PrimitiveType primitive = PrimitiveType::DateTime;
};
// None marks a record: it is written as an object of its own and referred to by id, where a
// primitive's value stands in place.
template <> struct Saved<Mine> {
    static constexpr std::string_view name = "Mine";
    static constexpr PrimitiveType primitive = PrimitiveType::None;
};
template <> struct Saved<Age> {
    static constexpr std::string_view name = "Age";
    static constexpr PrimitiveType primitive = PrimitiveType::None;
};
template <> struct Saved<Collection> {
    static constexpr std::string_view name = "Collection";
    static constexpr PrimitiveType primitive = PrimitiveType::None;
};
template <> struct Saved<Mission> {
    static constexpr std::string_view name = "Mission";
    static constexpr PrimitiveType primitive = PrimitiveType::None;
};
template <> struct Saved<GeneralMath> {
    static constexpr std::string_view name = "GeneralMath";
    static constexpr PrimitiveType primitive = PrimitiveType::None;
};

// Selects at compile time between values stored in place and references to objects.
template <class T> constexpr bool kIsPrimitive = Saved<T>::primitive != PrimitiveType::None;

template <class T> struct IsList : std::false_type {};
template <class E> struct IsList<std::vector<E>> : std::true_type { using Element = E; };

// The name as written, assemblies included ("Mine, Eraforge, ..."), for generic arguments.
template <class T> std::string QualifiedName() {
    // Recurses into the element, and each level carries its own assembly: a list of Mine names
    // kLibrary inside the brackets and kSystemLibrary after them.
    if constexpr (IsList<T>::value) {
        return std::string(kList) + "[[" + QualifiedName<typename IsList<T>::Element>() + "]], " +
               std::string(kSystemLibrary);
    } else {
        return std::string(Saved<T>::name) + ", " +
               std::string(kIsPrimitive<T> ? kSystemLibrary : kLibrary);
    }
}

// The name as matched on reading, without assemblies; made once, since shapes only view it.
template <class T> const std::string& PlainName() {
    static const std::string name = [] {
        // A list of mines gives "System.Collections.Generic.List`1[[Mine]]".
        if constexpr (IsList<T>::value) {
            return std::string(kList) + "[[" + PlainName<typename IsList<T>::Element>() + "]]";
        } else {
            return std::string(Saved<T>::name);
        }
    }();
    return name;
}

// For int this is "CustomData`1[[System.Int32]]". It is static for the same reason as PlainName:
// the shape built from it does not keep its own copy.
template <class T> const std::string& WrapperName() {
    static const std::string name = "CustomData`1[[" + PlainName<T>() + "]]";
    return name;
}

// Only the element is qualified here. The list's own assembly is left off, as ListLayout gives the
// class no library id.
template <class E> std::string ListName() {
    return std::string(kList) + "[[" + QualifiedName<E>() + "]]";
}

// A member of a record type: a reference to an object of our library.
template <class T> MemberType RecordMember() {
    return MemberType::Class(std::string(Saved<T>::name), kLibraryId);
}
// An array of primitives is described by its element type, while an array of records is a class of
// our library, such as "Mine[]".
template <class E> MemberType ArrayMember() {
    if constexpr (kIsPrimitive<E>) {
        return MemberType::PrimitiveArray(Saved<E>::primitive);
    } else {
        return MemberType::Class(std::string(Saved<E>::name) + "[]", kLibraryId);
    }
}
const MemberType kInt32 = MemberType::Primitive(PrimitiveType::Int32);

// The one member is a reference to a List object when T is a vector, and otherwise a primitive
// whose value follows directly. The layout is built once for each T.
template <class T> const nrbf::ClassLayout& WrapperLayout() {
    static const nrbf::ClassLayout layout = [] {
        MemberType data;
        if constexpr (IsList<T>::value) {
            data = MemberType::SystemClass(ListName<typename IsList<T>::Element>());
        } else {
            data = MemberType::Primitive(Saved<T>::primitive);
        }
        return nrbf::ClassLayout{
            "CustomData`1[[" + QualifiedName<T>() + "]]", kLibraryId, {"SaveData"}, {data}};
    }();
    return layout;
}

// These are the private fields of .NET's List. The missing library id marks it as a system class.
template <class E> const nrbf::ClassLayout& ListLayout() {
    static const nrbf::ClassLayout layout{ListName<E>(),
                                          std::nullopt,
                                          {"_items", "_size", "_version"},
                                          {ArrayMember<E>(), kInt32, kInt32}};
    return layout;
}

// The pointer only selects the overload and is never read. Names and types pair up by position,
// and the matching Write must put out its values in this same order.
const nrbf::ClassLayout& Layout(const GeneralMath*) {
    static const nrbf::ClassLayout layout{"GeneralMath",
                                          kLibraryId,
                                          {"value", "exponent"},
                                          {MemberType::Primitive(PrimitiveType::Double), kInt32}};
    return layout;
}
const nrbf::ClassLayout& Layout(const Mission*) {
    static const nrbf::ClassLayout layout{
        "Mission",
        kLibraryId,
        {"missionCount", "missionIds", "missionProduct"},
        {kInt32, ArrayMember<int>(), RecordMember<GeneralMath>()}};
    return layout;
}
// Both levels are stored in place; product and mission are references, so their contents come
// later in the stream.
const nrbf::ClassLayout& Layout(const Mine*) {
    static const nrbf::ClassLayout layout{
        "Mine",
        kLibraryId,
        {"clickLevel", "autoLevel", "product", "mission"},
        {kInt32, kInt32, RecordMember<GeneralMath>(), RecordMember<Mission>()}};
    return layout;
}
const nrbf::ClassLayout& Layout(const Age*) {
    static const nrbf::ClassLayout layout{
        "Age",
        kLibraryId,
        {"size", "levels", "products", "missions"},
        {kInt32, ArrayMember<int>(), ArrayMember<GeneralMath>(), ArrayMember<Mission>()}};
    return layout;
}
// partSize comes last, after isCollected, which is not the order one would guess; Write and the
// Decoder's indexes rely on it.
const nrbf::ClassLayout& Layout(const Collection*) {
    static const nrbf::ClassLayout layout{
        "Collection",
        kLibraryId,
        {"index", "isPartUnlocked", "isCollected", "partSize"},
        {kInt32, ArrayMember<bool>(), MemberType::Primitive(PrimitiveType::Boolean), kInt32}};
    return layout;
}

// A clock past the year 9999 (or before the year 1) is written as the nearest date-time there
// is: anything else would be a file that no reader accepts.
std::uint64_t DateTimeBits(const DateTime& time) {
    // Clamping is done while the ticks are still signed: -5 becomes 0, where a plain cast would
    // give a huge number.
    const auto ticks = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(time.ticks, 0, static_cast<std::int64_t>(kMaxTicks)));
    // The kind goes in the top two bits. kMaxTicks is below 2^62, so the ticks never reach them.
    return ticks | (static_cast<std::uint64_t>(time.kind) << 62);
}

} // namespace

// Writes the root and then every referenced object breadth first, numbering objects in the
// order they are first referred to, as .NET does.
class SaveCodec::Encoder {
  public:
    // The library is declared before the first object, because class layouts refer to it by id.
    Encoder() : out(kRootId) { out.Library(kLibraryId, kLibrary); }

    // The queue keeps raw pointers into `value`, so the value must stay alive and unchanged until
    // Run returns. An Encoder is good for one Run, as its ids and queue are not reset.
    template <class T> std::vector<std::uint8_t> Run(const T& value) {
        out.BeginObject(kRootId, WrapperLayout<T>());
        if constexpr (IsList<T>::value) {
            Refer<AsList>(value);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            out.DateTime(DateTimeBits(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            out.Boolean(value);
        } else {
            out.Int32(value);
        }
        // Writing an object can append to the queue, so the size is read again on each pass and
        // entries are reached by index; iterators would dangle when the vector grows. The id and
        // pointer are copied into the call's arguments before that can happen.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            queue[i].write(*this, queue[i].id, queue[i].data);
        }
        return out.Finish();
    }

  private:
    struct AsList {};   // a vector as its List object
    struct AsArray {};  // a vector as the array that holds its items
    struct AsObject {}; // a record

    // Holds objects of different types in one queue: the function pointer remembers the type that
    // `data` has lost.
    struct Pending {
        void (*write)(Encoder&, std::int32_t, const void*);
        const void* data;
        std::int32_t id;
    };

    // Turns the pointer back into the type Refer took it from; the tag tells whether a vector is
    // written as a List or as an array.
    template <class Tag, class T> static void Thunk(Encoder& e, std::int32_t id, const void* data) {
        e.Write(Tag{}, id, *static_cast<const T*>(data));
    }

    // Writes only the reference now and leaves the object for later. For a list with one mine the
    // ids are: list 3, array 4, mine 5, its product 6, its mission 7, then the mission's ids 8 and
    // product 9.
    template <class Tag, class T> void Refer(const T& value) {
        const std::int32_t id = nextId++;
        queue.push_back({&Thunk<Tag, T>, &value, id});
        out.Reference(id);
    }

    template <class E> void Write(AsList, std::int32_t id, const std::vector<E>& list) {
        out.BeginObject(id, ListLayout<E>());
        // The same vector is queued a second time, now as the array behind `_items`. That array
        // has no spare capacity, so `_size` equals its length.
        Refer<AsArray>(list);
        out.Int32(static_cast<std::int32_t>(list.size()));
        out.Int32(0); // _version: never checked on reading
    }

    template <class E> void Write(AsArray, std::int32_t id, const std::vector<E>& items) {
        // Primitive items go into the array itself and take no ids. This also spares
        // std::vector<bool>, whose items have no address to queue.
        if constexpr (kIsPrimitive<E>) {
            out.PrimitiveArray(id, items);
        } else {
            out.ObjectArray(id, RecordMember<E>(), static_cast<std::int32_t>(items.size()));
            // The array announced its item count above, so exactly one reference must follow for
            // each item.
            for (const E& item : items) {
                Refer<AsObject>(item);
            }
        }
    }

    // In this and the overloads below, values follow BeginObject in the order and with the types
    // of the matching Layout, since nothing in the stream labels them one by one.
    void Write(AsObject, std::int32_t id, const GeneralMath& number) {
        out.BeginObject(id, Layout(&number));
        out.Double(number.value);
        out.Int32(number.exponent);
    }

    void Write(AsObject, std::int32_t id, const Mission& mission) {
        out.BeginObject(id, Layout(&mission));
        out.Int32(mission.missionCount);
        Refer<AsArray>(mission.missionIds);
        Refer<AsObject>(mission.missionProduct);
    }

    void Write(AsObject, std::int32_t id, const Mine& mine) {
        out.BeginObject(id, Layout(&mine));
        out.Int32(mine.clickLevel);
        out.Int32(mine.autoLevel);
        Refer<AsObject>(mine.product);
        Refer<AsObject>(mine.mission);
    }

    // `size` is written as it stands, without comparing it with the arrays. Each array is a
    // separate object, even when empty.
    void Write(AsObject, std::int32_t id, const Age& age) {
        out.BeginObject(id, Layout(&age));
        out.Int32(age.size);
        Refer<AsArray>(age.levels);
        Refer<AsArray>(age.products);
        Refer<AsArray>(age.missions);
    }

    void Write(AsObject, std::int32_t id, const Collection& collection) {
        out.BeginObject(id, Layout(&collection));
        out.Int32(collection.index);
        Refer<AsArray>(collection.isPartUnlocked);
        out.Boolean(collection.isCollected);
        out.Int32(collection.partSize);
    }

    nrbf::Writer out;
    // Entries are not removed after writing; Run's index marks how far the work has come.
    std::vector<Pending> queue;
    std::int32_t nextId = kLibraryId + 1;
};

// Materialises only the classes the game knows, checking each against its shape. As lenient
// as files .NET writes need: a null array or record is an empty or new one, sizes that disagree
// are reconciled (nothing is dropped), and a record that cannot be read falls back alone to a
// new one, noted in `repairs`. Only a stream or a list that cannot be read fails the key.
class SaveCodec::Decoder {
  public:
    // The whole stream is parsed here, so a malformed one throws before a value is built.
    // `repairs` may be null.
    Decoder(std::span<const std::uint8_t> bytes, Repairs* repairs)
        : doc(nrbf::Reader::Read(bytes)), repairs(repairs) {}

    template <class T> T Run() {
        // A stream saved for another type is refused here by name: decoding an int expects
        // "CustomData`1[[System.Int32]]" with an Int32 in SaveData.
        nrbf::ClassShape wrapper(WrapperName<T>(), {{"SaveData", SavedPrimitive<T>()}});
        const nrbf::Object& root = doc.Root();
        const nrbf::Value& data = *wrapper.Bind(root)[0];
        if constexpr (IsList<T>::value) {
            const nrbf::Object* list = doc.Target(data, root);
            if (list == nullptr) {
                // Fail does not return, so the dereference below is reached only with a list.
                Fail(root, "the saved list is null");
            }
            return List<typename IsList<T>::Element>(*list);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return Time(data, root);
        } else if constexpr (std::is_same_v<T, bool>) {
            return data.AsBoolean();
        } else {
            return data.AsInt32();
        }
    }

  private:
    // Pieces of a collection when its file says something odd: what every record has.
    static constexpr int kDefaultPieces = 4;

    // Saved has no entry for vectors, so lists need this branch; None stands for a member that is
    // a reference.
    template <class T> static PrimitiveType SavedPrimitive() {
        if constexpr (IsList<T>::value) {
            return PrimitiveType::None;
        } else {
            return Saved<T>::primitive;
        }
    }

    // Throws the error type that Element catches. Inside a list element it costs that element;
    // outside one it ends the decoding.
    [[noreturn]] static void Fail(const nrbf::Object& at, const std::string& reason) {
        throw nrbf::FormatError(at.offset, reason);
    }

    void Note(const nrbf::Object& at, const std::string& what) {
        // Without a list to write to, the repair still happens but goes unreported.
        if (repairs != nullptr) {
            repairs->push_back("offset " + std::to_string(at.offset) + ": " + what);
        }
    }

    static DateTime Time(const nrbf::Value& data, const nrbf::Object& holder) {
        // Undoes DateTimeBits: the ticks are masked out and the top two bits give the kind, where
        // 0 is unspecified, 1 is UTC, and 2 and 3 both read as local.
        const std::uint64_t ticks = data.bits & nrbf::kDateTimeTicksMask;
        if (ticks > kMaxTicks) {
            Fail(holder, "date-time ticks " + std::to_string(ticks) + " are past the year 9999");
        }
        const std::uint64_t kind = data.bits >> 62;
        return {static_cast<std::int64_t>(ticks), kind == 0   ? DateTimeKind::Unspecified
                                                  : kind == 1 ? DateTimeKind::Utc
                                                              : DateTimeKind::Local};
    }

    // The array a member refers to; nullptr for a null array, which stands for an empty one.
    const nrbf::Object* Array(const nrbf::Value& value, const nrbf::Object& holder,
                              PrimitiveType primitive, const char* what) const {
        const nrbf::Object* array = doc.Target(value, holder);
        if (array == nullptr) {
            return nullptr;
        }
        // Primitive elements must match exactly, so an Int32 array is not accepted for flags. For
        // records the check is only that the elements are not primitive; their class is checked
        // when Record binds each one.
        const bool primitiveElements = array->elementType.IsPrimitive();
        if (!array->IsArray() || primitiveElements != (primitive != PrimitiveType::None) ||
            (primitiveElements && array->elementType.primitive != primitive)) {
            Fail(*array, std::string(what) + " is not an array of the saved type");
        }
        return array;
    }

    // A record that a file has no data for.
    template <class E> static E Fresh(std::size_t position) {
        if constexpr (std::is_same_v<E, Collection>) {
            return Collection(static_cast<int>(position)); // its index is its position
        } else {
            return E{};
        }
    }

    // A record member: a new record when null; a record that cannot be read is an error of
    // the record holding it.
    template <class E> E Member(const nrbf::Value& value, const nrbf::Object& holder) {
        const nrbf::Object* object = doc.Target(value, holder);
        // The typed null pointer only picks the Record overload. An exception is let through, so
        // an unreadable product makes its whole Mine unreadable, and Element then replaces that
        // mine.
        return object == nullptr ? E{} : Record(*object, static_cast<E*>(nullptr));
    }

    // The first `limit` elements of an array (all of them when it holds fewer).
    template <class E>
    std::vector<E> Elements(const nrbf::Value& value, const nrbf::Object& holder, std::size_t limit,
                            const char* what) {
        const nrbf::Object* array = Array(value, holder, Saved<E>::primitive, what);
        std::vector<E> elements;
        if (array == nullptr) {
            return elements;
        }
        // .NET lists keep spare room in `_items`: an array of 4 with `_size` 3 yields 3 elements.
        // Taking the smaller number also keeps the reservation within what the file holds, however
        // large `_size` claims to be.
        const std::size_t n = std::min(limit, array->values.size());
        elements.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const nrbf::Value& element = array->values[i];
            if constexpr (kIsPrimitive<E>) {
                elements.push_back(Primitive<E>(element));
            } else {
                elements.push_back(Element<E>(element, *array, i, what));
            }
        }
        return elements;
    }

    template <class E>
    E Element(const nrbf::Value& element, const nrbf::Object& array, std::size_t i,
              const char* what) {
        const nrbf::Object* object = doc.Target(element, array);
        if (object == nullptr) {
            // A null element is ordinary, so it becomes a new record without a note.
            return Fresh<E>(i);
        }
        // The try covers a single element, so its neighbours survive: if the third of ten mines is
        // unreadable, nine are kept and "_items[2] is new" is noted. Other exception types pass
        // through.
        try {
            return Record(*object, static_cast<E*>(nullptr));
        } catch (const nrbf::FormatError& e) {
            Note(*object, std::string(what) + "[" + std::to_string(i) + "] is new: " + e.what());
            return Fresh<E>(i);
        }
    }

    // Types other than bool, double and float are read as Int32, so a new primitive needs its own
    // branch.
    template <class E> static E Primitive(const nrbf::Value& v) {
        if constexpr (std::is_same_v<E, bool>) {
            return v.AsBoolean();
        } else if constexpr (std::is_same_v<E, double>) {
            return v.AsDouble();
        } else if constexpr (std::is_same_v<E, float>) {
            return v.AsSingle();
        } else {
            return v.AsInt32();
        }
    }

    // For arrays in records, which have no spare capacity to cut off.
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    template <class E> std::vector<E> List(const nrbf::Object& list) {
        nrbf::ClassShape shape(
            PlainName<std::vector<E>>(),
            {{"_items"}, {"_size", PrimitiveType::Int32}, {"_version", PrimitiveType::Int32}});
        // The pointers come in the order the shape lists its members, so m[1] is `_size`. The same
        // holds for the indexes in each Record below.
        const auto m = shape.Bind(list);
        const std::int32_t size = m[1]->AsInt32();
        // A negative `_size` is raised to 0 first, since the cast would make it a limit that cuts
        // nothing.
        std::vector<E> items =
            Elements<E>(*m[0], list, static_cast<std::size_t>(std::max(size, 0)), "_items");
        // Elements never returns more than asked, so a difference means the array was too short:
        // `_size` 5 with 3 items keeps the 3 and notes it.
        if (static_cast<std::size_t>(std::max(size, 0)) != items.size()) {
            Note(list, "_size is " + std::to_string(size) + " but _items holds " +
                           std::to_string(items.size()));
        }
        return items;
    }

    GeneralMath Record(const nrbf::Object& object, GeneralMath*) {
        const auto m = generalMath.Bind(object);
        return {m[0]->AsDouble(), m[1]->AsInt32()};
    }

    // The ids are the record: the count follows them.
    Mission Record(const nrbf::Object& object, Mission*) {
        // m[0], the stored count, must be present as an Int32 but its value is not used. A count
        // of 5 beside 3 ids gives a mission with 3.
        const auto m = mission.Bind(object);
        Mission record;
        record.missionIds = Elements<int>(*m[1], object, kAll, "missionIds");
        record.missionCount = static_cast<int>(record.missionIds.size());
        record.missionProduct = Member<GeneralMath>(*m[2], object);
        return record;
    }

    Mine Record(const nrbf::Object& object, Mine*) {
        const auto m = mine.Bind(object);
        Mine record;
        record.clickLevel = m[0]->AsInt32();
        record.autoLevel = m[1]->AsInt32();
        // A null product or mission becomes a new one, while an unreadable one throws and gives up
        // the levels read above as well.
        record.product = Member<GeneralMath>(*m[2], object);
        record.mission = Member<Mission>(*m[3], object);
        return record;
    }

    // As many slots as its longest array; the shorter ones gain new slots. The store then grows
    // the record to the content's count.
    Age Record(const nrbf::Object& object, Age*) {
        // The stored size, m[0], is not consulted. Products and missions are read through Element,
        // so an unreadable one costs its own slot and not the whole age.
        const auto m = age.Bind(object);
        Age record;
        record.levels = Elements<int>(*m[1], object, kAll, "levels");
        record.products = Elements<GeneralMath>(*m[2], object, kAll, "products");
        record.missions = Elements<Mission>(*m[3], object, kAll, "missions");
        // With 5 levels, 4 products and 5 missions the age gets 5 slots and one new product.
        const std::size_t slots =
            std::max({record.levels.size(), record.products.size(), record.missions.size()});
        record.size = static_cast<int>(slots);
        // `slots` is the largest of the three lengths, so these calls can only add, and afterwards
        // all arrays match `size`.
        record.levels.resize(slots, 0);
        record.products.resize(slots);
        record.missions.resize(slots);
        return record;
    }

    // The pieces it was written with, but never fewer than its flags, nor more than a record
    // has when the flags are fewer.
    Collection Record(const nrbf::Object& object, Collection*) {
        const auto m = collection.Bind(object);
        Collection record;
        record.index = m[0]->AsInt32();
        record.isPartUnlocked = Elements<bool>(*m[1], object, kAll, "isPartUnlocked");
        // 6 flags with partSize 4 give 6 pieces; 2 flags with partSize 3 give 3; 2 flags with
        // partSize 9 give 4, because the stored number is clamped to 0 through 4 before the
        // comparison.
        const std::size_t pieces =
            std::max(record.isPartUnlocked.size(),
                     static_cast<std::size_t>(std::clamp(m[3]->AsInt32(), 0, kDefaultPieces)));
        // Added pieces are locked, and partSize is then set from the same number so that it agrees
        // with the flags.
        record.isPartUnlocked.resize(pieces, false);
        record.partSize = static_cast<int>(pieces);
        record.isCollected = m[2]->AsBoolean();
        return record;
    }

    // Must outlive the work of Run, which follows references through it; the values returned are
    // copies that do not depend on it.
    nrbf::Document doc;
    Repairs* repairs;
    // The shapes are members so that one set serves all records of a file. Their member order
    // fixes the indexes used in the Record overloads.
    nrbf::ClassShape generalMath{
        "GeneralMath", {{"value", PrimitiveType::Double}, {"exponent", PrimitiveType::Int32}}};
    nrbf::ClassShape mission{
        "Mission", {{"missionCount", PrimitiveType::Int32}, {"missionIds"}, {"missionProduct"}}};
    nrbf::ClassShape mine{"Mine",
                          {{"clickLevel", PrimitiveType::Int32},
                           {"autoLevel", PrimitiveType::Int32},
                           {"product"},
                           {"mission"}}};
    nrbf::ClassShape age{"Age",
                         {{"size", PrimitiveType::Int32}, {"levels"}, {"products"}, {"missions"}}};
    nrbf::ClassShape collection{"Collection",
                                {{"index", PrimitiveType::Int32},
                                 {"isPartUnlocked"},
                                 {"isCollected", PrimitiveType::Boolean},
                                 {"partSize", PrimitiveType::Int32}}};
};

template <class T> std::vector<std::uint8_t> SaveCodec::Encode(const T& value) {
    // A new Encoder for each call starts the ids afresh.
    return Encoder().Run(value);
}

template <class T> T SaveCodec::Decode(std::span<const std::uint8_t> bytes, Repairs* repairs) {
    // The temporary Decoder lives until the result is built. Errors in the stream or in the list
    // itself reach the caller as exceptions.
    return Decoder(bytes, repairs).Run<T>();
}

// The templates are defined only in this file, so callers can link just the types listed below. A
// new record type also needs Saved, Layout, Write and Record, and a shape in the Decoder.
#define ERAFORGE_SAVE_CODEC(T)                                                                     \
    template std::vector<std::uint8_t> SaveCodec::Encode<T>(const T&);                             \
    template T SaveCodec::Decode<T>(std::span<const std::uint8_t>, Repairs*);

ERAFORGE_SAVE_CODEC(int)
ERAFORGE_SAVE_CODEC(bool)
ERAFORGE_SAVE_CODEC(DateTime)
ERAFORGE_SAVE_CODEC(std::vector<int>)
ERAFORGE_SAVE_CODEC(std::vector<bool>)
ERAFORGE_SAVE_CODEC(std::vector<double>)
ERAFORGE_SAVE_CODEC(std::vector<float>)
ERAFORGE_SAVE_CODEC(std::vector<Mine>)
ERAFORGE_SAVE_CODEC(std::vector<Age>)
ERAFORGE_SAVE_CODEC(std::vector<Collection>)
