/*
 * Converts save files to one JSON object and back. Export decodes each file with SaveCodec and
 * turns the value into JSON through the ToJson overloads; Encode walks the same key table the
 * other way, reading JSON with Reader, checking the value and encoding it. Parse stands before
 * Encode and bounds the text while it is being read. The ToJson and Read overloads of a record
 * must name the same members, since Reader refuses both unknown and missing ones. Nothing here
 * writes to disk: Encode only returns the files.
 */
#include "game/save/SaveJson.h"

#include "engine/storage/nrbf/FormatError.h"
#include "game/save/FileSystem.h"
#include "game/save/ImportCheck.h"
#include "game/save/RecordCheck.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveKey.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

using Json = nlohmann::ordered_json;

namespace {

// Largest tick count a date-time can hold: the last tick of year 9999.
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

// By DateTimeKind.
const std::string Kinds[] = {"Unspecified", "Utc", "Local"};

// Joins the place and the reason in one message. Readers pass a path that grows as they descend,
// such as "key"[2].product.value, so the error points at the exact element.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The unsigned integer of a floating-point type's width.
template <class F> using BitsOf = std::conditional_t<sizeof(F) == 8, std::uint64_t, std::uint32_t>;

// Copies the bytes instead of casting a pointer, which the aliasing rules forbid. NaNs need this
// because a NaN never compares equal to anything, itself included, while its bits do.
template <class F> BitsOf<F> BitsOfNumber(F value) {
    BitsOf<F> bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// NaNs keep their bits: "NaN" and "-NaN" are the quiet NaNs of each sign (.NET's own NaN is the
// negative one), any other is "NaN:" and the hex of its bits.
template <class F> Json NaNText(F value) {
    const F quiet = std::numeric_limits<F>::quiet_NaN();
    if (BitsOfNumber(value) == BitsOfNumber(quiet)) {
        return "NaN";
    }
    if (BitsOfNumber(value) == BitsOfNumber(std::copysign(quiet, F(-1)))) {
        return "-NaN";
    }
    char text[32];
    // Two hex digits a byte, padded with zeros, give the fixed length NaNOf insists on: 8 digits
    // for a float, 16 for a double. The float bits 7fc00001 become "NaN:7fc00001".
    std::snprintf(text, sizeof text, "NaN:%0*llx", static_cast<int>(2 * sizeof(F)),
                  static_cast<unsigned long long>(BitsOfNumber(value)));
    return text;
}

// The NaN that NaNText wrote; nullopt for anything else.
template <class F> std::optional<F> NaNOf(const Json& j) {
    if (!j.is_string()) {
        return std::nullopt;
    }
    const std::string& text = j.get_ref<const std::string&>();
    const F quiet = std::numeric_limits<F>::quiet_NaN();
    if (text == "NaN") {
        return quiet;
    }
    if (text == "-NaN") {
        return std::copysign(quiet, F(-1));
    }
    constexpr std::size_t digits = 2 * sizeof(F);
    // The length, the prefix and every digit are checked before the conversion, because strtoull
    // would also take a sign or leading blanks and would stop quietly at a bad character. A
    // float's text is 4 + 8 = 12 characters long, a double's 4 + 16 = 20.
    if (text.size() != 4 + digits || text.compare(0, 4, "NaN:") != 0 ||
        !std::all_of(text.begin() + 4, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    const auto bits = static_cast<BitsOf<F>>(std::strtoull(text.c_str() + 4, nullptr, 16));
    F value;
    std::memcpy(&value, &bits, sizeof value);
    // Hex that spells an ordinary number is turned down: "NaN:3f800000" holds the bits of 1.0f,
    // which has to be written as a plain number.
    return std::isnan(value) ? std::optional<F>(value) : std::nullopt;
}

// --- to JSON --------------------------------------------------------------------------------

Json Number(double value) {
    // JSON has no literal for NaN or infinity, and the library would print null for them, so both
    // leave as strings that the double and float readers recognise.
    if (std::isnan(value)) {
        return NaNText(value);
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// The shortest decimal that reads back as this float, so 0.1f prints as 0.1 and not as the
// double it widens to.
Json Number(float value) {
    if (std::isnan(value)) {
        return NaNText(value);
    }
    if (std::isinf(value)) {
        return Number(static_cast<double>(value));
    }
    char text[32];
    // Tries one significant digit more each round until the text converts back to the same float.
    // For 1.5f one digit gives "2", which differs, and two give "1.5", which is returned. Negative
    // zero keeps its sign, as %g prints "-0".
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double shortest = std::strtod(text, nullptr);
        if (static_cast<float>(shortest) == value) {
            return shortest;
        }
    }
    // Nine significant digits tell any two floats apart, so the loop should have returned by now;
    // the widened value is exact in any case.
    return static_cast<double>(value);
}

// From here on there is one overload for each type a save holds. Export and the list template call
// ToJson by the static type of the value, so a new saved type needs an overload here and a
// matching Read.
Json ToJson(int value) {
    return value;
}
Json ToJson(bool value) {
    return value;
}
Json ToJson(double value) {
    return Number(value);
}
Json ToJson(float value) {
    return Number(value);
}

Json ToJson(const DateTime& time) {
    // Ticks stay an integer: present-day dates are far above 2^53, where a double starts to skip
    // whole numbers. The kind is used as an index and must be 0, 1 or 2.
    return Json{{"ticks", time.ticks}, {"kind", Kinds[static_cast<int>(time.kind)]}};
}

Json ToJson(const GeneralMath& number) {
    return Json{{"value", Number(number.value)}, {"exponent", number.exponent}};
}

// Declared ahead of the records because they call it for their lists, while its body calls the
// record overloads for its items.
template <class T> Json ToJson(const std::vector<T>& list);

Json ToJson(const Mission& mission) {
    return Json{{"missionCount", mission.missionCount},
                {"missionIds", ToJson(mission.missionIds)},
                {"missionProduct", ToJson(mission.missionProduct)}};
}

Json ToJson(const Mine& mine) {
    return Json{{"clickLevel", mine.clickLevel},
                {"autoLevel", mine.autoLevel},
                {"product", ToJson(mine.product)},
                {"mission", ToJson(mine.mission)}};
}

Json ToJson(const Age& age) {
    return Json{{"size", age.size},
                {"levels", ToJson(age.levels)},
                {"products", ToJson(age.products)},
                {"missions", ToJson(age.missions)}};
}

Json ToJson(const Collection& collection) {
    return Json{{"index", collection.index},
                {"isPartUnlocked", ToJson(collection.isPartUnlocked)},
                {"isCollected", collection.isCollected},
                {"partSize", collection.PartSize()}};
}

template <class T> Json ToJson(const std::vector<T>& list) {
    // Starting from an explicit array makes an empty list print as [] and not as null, which the
    // list reader would refuse.
    Json array = Json::array();
    for (const auto& item : list) {
        // The cast fixes the overload to T's own. Iterating a std::vector<bool> may yield a proxy
        // object instead of a bool, and that could match something else.
        array.push_back(ToJson(static_cast<const T&>(item)));
    }
    return array;
}

} // namespace

// --- from JSON ------------------------------------------------------------------------------

class SaveJson::Reader {
  public:
    // Each overload fills `out` or throws. A record is filled member by member, so after a throw
    // it may be half read and must be dropped, as Encode does by letting the exception pass.
    // Declaring all of them first lets lists, members and records call one another in any order.
    static void Read(const Json& j, const std::string& where, int& out);
    static void Read(const Json& j, const std::string& where, bool& out);
    static void Read(const Json& j, const std::string& where, double& out);
    static void Read(const Json& j, const std::string& where, float& out);
    static void Read(const Json& j, const std::string& where, DateTime& out);
    static void Read(const Json& j, const std::string& where, GeneralMath& out);
    static void Read(const Json& j, const std::string& where, Mission& out);
    static void Read(const Json& j, const std::string& where, Mine& out);
    static void Read(const Json& j, const std::string& where, Age& out);
    static void Read(const Json& j, const std::string& where, Collection& out);

    template <class T>
    static void Read(const Json& j, const std::string& where, std::vector<T>& out) {
        if (!j.is_array()) {
            Refuse(where, "expected an array");
        }
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Each item is read into a local and then appended, because an element of
            // std::vector<bool> cannot be bound to a bool reference.
            T item{};
            Read(j[i], where + "[" + std::to_string(i) + "]", item);
            out.push_back(std::move(item));
        }
    }

    // Reads member `name` of the object `j` into `out`.
    template <class T>
    static void Member(const Json& j, const char* name, const std::string& where, T& out) {
        // A missing member is an error and never falls back to a default, so a record has to be
        // given whole.
        const auto found = j.find(name);
        if (found == j.end()) {
            Refuse(where, std::string("missing member \"") + name + "\"");
        }
        Read(*found, where + "." + name, out);
    }

    // Refuses members the record does not have, so a misspelt name is not silently dropped.
    static void ExpectObject(const Json& j, std::initializer_list<std::string_view> names,
                             const std::string& where) {
        // The kind is tested before any member is looked up: find on something that is not an
        // object just finds nothing, and the message would then blame a missing member.
        if (!j.is_object()) {
            Refuse(where, "expected an object");
        }
        for (const auto& item : j.items()) {
            if (std::find(names.begin(), names.end(), item.key()) == names.end()) {
                Refuse(where, "unknown member \"" + item.key() + "\"");
            }
        }
    }
};

void SaveJson::Reader::Read(const Json& j, const std::string& where, int& out) {
    // The library keeps non-negative literals unsigned and negative ones signed, and each is
    // compared at its own type. Read as signed, 18446744073709551615 would turn into -1 and pass.
    // A literal with a fraction or exponent, even 3.0, is a floating-point number and is refused.
    const bool fits =
        j.is_number_unsigned()  ? j.get<std::uint64_t>() <= std::numeric_limits<int>::max()
        : j.is_number_integer() ? j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                      j.get<std::int64_t>() <= std::numeric_limits<int>::max()
                                : false;
    if (!fits) {
        Refuse(where, "expected an integer from -2147483648 to 2147483647");
    }
    out = j.get<int>();
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, bool& out) {
    if (!j.is_boolean()) {
        Refuse(where, "expected true or false");
    }
    out = j.get<bool>();
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, double& out) {
    // Integer literals count as numbers too, so 5 reads as 5.0.
    if (j.is_number()) {
        out = j.get<double>();
        return;
    }
    const double infinity = std::numeric_limits<double>::infinity();
    if (const auto nan = NaNOf<double>(j)) {
        out = *nan;
    } else if (j == "Infinity") {
        out = infinity;
    } else if (j == "-Infinity") {
        out = -infinity;
    } else {
        Refuse(where, "expected a number");
    }
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, float& out) {
    // Read as itself: widening would not keep every NaN's bits.
    if (const auto nan = NaNOf<float>(j)) {
        out = *nan;
        return;
    }
    double wide = 0.0;
    Read(j, where, wide);
    // Up to half a step above the largest float, a number still rounds to it.
    const double largest = std::numeric_limits<float>::max();
    // The largest float is 2^128 - 2^104 and floats there lie 2^104 apart, so halfway to the next
    // step, 2^128, is 2^128 - 2^103. A tie rounds to the even neighbour, here upwards to infinity,
    // which is why the bound itself is refused.
    const double roundsToLargest = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::isfinite(wide) && std::fabs(wide) >= roundsToLargest) {
        Refuse(where, "out of range for a single-precision number");
    }
    // Converting a finite double beyond the float range is undefined, so the sliver below the
    // bound is clamped first: 3.4028235e38 lies just above the largest float and becomes it.
    // Infinities skip the clamp, which would make them finite.
    out = static_cast<float>(std::isfinite(wide) ? std::clamp(wide, -largest, largest) : wide);
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, DateTime& out) {
    ExpectObject(j, {"ticks", "kind"}, where);
    const auto ticks = j.find("ticks");
    // The upper bound is compared unsigned, because a literal above the signed 64-bit range would
    // come out negative if it were read as signed.
    if (ticks == j.end() || !ticks->is_number_integer() ||
        (!ticks->is_number_unsigned() && ticks->get<std::int64_t>() < 0) ||
        ticks->get<std::uint64_t>() > static_cast<std::uint64_t>(MaxTicks)) {
        Refuse(where + ".ticks", "expected an integer from 0 to " + std::to_string(MaxTicks));
    }
    const auto kind = j.find("kind");
    // A kind that is absent, is not a string or is not in the table ends at the same place, the
    // end of Kinds. Otherwise its position is the enumerator's value: "Local" is found at 2.
    const auto known =
        kind == j.end() ? std::end(Kinds) : std::find(std::begin(Kinds), std::end(Kinds), *kind);
    if (known == std::end(Kinds)) {
        Refuse(where + ".kind", "expected \"Unspecified\", \"Utc\" or \"Local\"");
    }
    out =
        DateTime{ticks->get<std::int64_t>(), static_cast<DateTimeKind>(known - std::begin(Kinds))};
}

// The record readers check only shape and type. Whether the values make sense together, or under
// the content's limits, is left to the checks Encode runs afterwards.
void SaveJson::Reader::Read(const Json& j, const std::string& where, GeneralMath& out) {
    ExpectObject(j, {"value", "exponent"}, where);
    Member(j, "value", where, out.value);
    Member(j, "exponent", where, out.exponent);
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, Mission& out) {
    ExpectObject(j, {"missionCount", "missionIds", "missionProduct"}, where);
    Member(j, "missionCount", where, out.missionCount);
    Member(j, "missionIds", where, out.missionIds);
    Member(j, "missionProduct", where, out.missionProduct);
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, Mine& out) {
    ExpectObject(j, {"clickLevel", "autoLevel", "product", "mission"}, where);
    Member(j, "clickLevel", where, out.clickLevel);
    Member(j, "autoLevel", where, out.autoLevel);
    Member(j, "product", where, out.product);
    Member(j, "mission", where, out.mission);
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, Age& out) {
    ExpectObject(j, {"size", "levels", "products", "missions"}, where);
    Member(j, "size", where, out.size);
    Member(j, "levels", where, out.levels);
    Member(j, "products", where, out.products);
    Member(j, "missions", where, out.missions);
}

void SaveJson::Reader::Read(const Json& j, const std::string& where, Collection& out) {
    ExpectObject(j, {"index", "isPartUnlocked", "isCollected", "partSize"}, where);
    Member(j, "index", where, out.index);
    Member(j, "isPartUnlocked", where, out.isPartUnlocked);
    Member(j, "isCollected", where, out.isCollected);
    // Stored as given and not worked out from isPartUnlocked, so a count that disagrees with the
    // list is still visible to the record check in Encode. The size of an Age is treated alike.
    Member(j, "partSize", where, out.partSize);
}

// --- the folder -----------------------------------------------------------------------------

namespace {

// A file the reader refuses, or reads as something else, would be kept aside at the next start.
template <class T>
void ExpectReadBack(const std::string& where, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > DataDirectory::MaxFileSize) {
        Refuse(where, "would make a file of " + std::to_string(bytes.size()) +
                          " bytes, more than the game reads (" +
                          std::to_string(DataDirectory::MaxFileSize) + ")");
    }
    bool same = false;
    try {
        // Decode gets no repairs list, so it would replace a bad record silently; encoding the
        // result again exposes that as different bytes. Comparing bytes also works for NaNs, which
        // would fail a comparison of values.
        same = SaveCodec::Encode(SaveCodec::Decode<T>(bytes)) ==
               std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    } catch (const nrbf::FormatError& e) {
        Refuse(where, std::string("would make a file the game cannot read: ") + e.what());
    }
    if (!same) {
        Refuse(where, "would make a file that reads back as something else");
    }
}

} // namespace

nlohmann::ordered_json SaveJson::Export(const DataDirectory& directory) {
    std::vector<DataDirectory::File> files;
    for (const SaveKey& key : FileSystem::Keys()) {
        const std::string file = SaveKey::FileName(key.name);
        // A key without a file is left out, so a folder with no saves exports as an empty object.
        if (directory.Exists(file)) {
            files.push_back({file, directory.ReadAll(file)});
        }
    }
    try {
        return Export(files);
    } catch (const std::runtime_error& e) {
        // The inner message starts with the file name, so appending it to the root as if it were a
        // path yields the full path followed by the reason: "saves" and "a.save: reason" join to
        // "saves/a.save: reason".
        throw std::runtime_error((directory.Root() / e.what()).string());
    }
}

nlohmann::ordered_json SaveJson::Export(std::span<const DataDirectory::File> files) {
    Json save = Json::object();
    // The key table drives the loop, so the output follows its order whatever the order of
    // `files`, and a file that belongs to no key is ignored.
    for (const SaveKey& key : FileSystem::Keys()) {
        const std::string file = SaveKey::FileName(key.name);
        const auto found =
            std::find_if(files.begin(), files.end(),
                         [&](const DataDirectory::File& f) { return f.name == file; });
        if (found == files.end()) {
            continue;
        }
        // The member pointer is used only for its type, which selects the decoder; no store is
        // needed to export.
        std::visit(
            [&](auto member) {
                using Value = typename SaveKey::ValueOf<decltype(member)>::type;
                try {
                    save[std::string(key.name)] = ToJson(SaveCodec::Decode<Value>(found->bytes));
                } catch (const nrbf::FormatError& e) {
                    throw std::runtime_error(file + ": " + e.what());
                }
            },
            key.field);
    }
    return save;
}

nlohmann::ordered_json SaveJson::Parse(const std::string& text) {
    if (text.size() > MaxTextSize) {
        throw std::runtime_error("the save is " + std::to_string(text.size()) +
                                 " bytes, more than any save (" + std::to_string(MaxTextSize) +
                                 ")");
    }
    // Each object or list being read: its keys, or how many entries it has so far.
    struct Open {
        bool isList = false;
        std::size_t entries = 0;
        std::set<std::string> keys;
    };
    // A stack of the containers still open, innermost last. The callback pushes at each start and
    // pops at each end, so the back is always the one the next key or value belongs to.
    std::vector<Open> open;
    using Event = Json::parse_event_t;
    const auto entry = [&open] {
        // Counts towards the innermost container, and only if that is a list. Exactly
        // MaxListEntries entries pass; the next one throws.
        if (!open.empty() && open.back().isList && ++open.back().entries > MaxListEntries) {
            throw std::runtime_error("a list of more than " + std::to_string(MaxListEntries) +
                                     " entries, more than any save holds");
        }
    };
    const Json::parser_callback_t check = [&](int, Event event, Json& parsed) {
        if (event == Event::object_start || event == Event::array_start) {
            // Counted before the push, so a nested list or object is an entry of its parent and
            // not of itself.
            entry();
            // Tested before the push as well: 16 levels may be open at once, and the start of a
            // seventeenth throws.
            if (open.size() == MaxDepth) {
                throw std::runtime_error("lists or objects nested deeper than any save's");
            }
            open.push_back({event == Event::array_start, 0, {}});
        } else if (event == Event::object_end || event == Event::array_end) {
            open.pop_back();
        } else if (event == Event::value) {
            entry();
        } else if (event == Event::key) {
            const std::string key = parsed.get<std::string>();
            // Each object has its own set, so {"a":{"b":1},"b":2} passes, while a second "b"
            // beside the first is refused. The exception leaves the parser at once.
            if (!open.back().keys.insert(key).second) {
                throw std::runtime_error("\"" + key + "\" is given twice in one object");
            }
        }
        return true;
    };
    return Json::parse(text, check);
}

std::vector<DataDirectory::File> SaveJson::Encode(const nlohmann::ordered_json& save,
                                                  const SaveLimits& limits) {
    if (!save.is_object()) {
        throw std::runtime_error("expected one JSON object of save keys");
    }
    // Unknown keys are looked for before anything is decoded, since the loop below goes by the key
    // table and would simply never visit them.
    for (const auto& item : save.items()) {
        if (!FileSystem::FindKey(item.key())) {
            Refuse("\"" + item.key() + "\"", "not a save key");
        }
    }
    std::vector<DataDirectory::File> encoded;
    ImportCheck::IntLists lists;
    for (const SaveKey& key : FileSystem::Keys()) {
        const auto found = save.find(std::string(key.name));
        // A save may hold only some of the keys; the others get no file in the result.
        if (found == save.end()) {
            continue;
        }
        key.Visit([&](auto member, auto, auto check) {
            using Value = typename SaveKey::ValueOf<decltype(member)>::type;
            const std::string where = "\"" + std::string(key.name) + "\"";
            Value value{};
            // The order matters: the value is read, then its records are checked for consistency,
            // then it is held to the limits, and only then encoded and read back.
            Reader::Read(*found, where, value);
            if (const std::string problem = RecordCheck::Problem(value); !problem.empty()) {
                Refuse(where, problem);
            }
            if (const std::string problem = check(value, limits); !problem.empty()) {
                // Thrown without Refuse's colon, because the check's text begins with the element
                // itself: the key followed by "[2].clickLevel is -1, below 0".
                throw std::runtime_error(where + problem);
            }
            std::vector<std::uint8_t> bytes = SaveCodec::Encode(value);
            ExpectReadBack<Value>(where, bytes);
            encoded.push_back({SaveKey::FileName(key.name), std::move(bytes)});
            // Lists of integers are kept aside for the checks that compare one key with another,
            // which need them all and so wait until the loop is done.
            if constexpr (std::is_same_v<Value, std::vector<int>>) {
                lists.emplace(key.name, value);
            }
        });
    }
    // Sees only the lists this save contains. A failure here drops every file encoded so far, as
    // the result is returned only after it.
    if (const std::string problem = ImportCheck::Relations(lists, limits); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    return encoded;
}
