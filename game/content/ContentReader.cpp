/*
 * Gives typed access to a parsed JSON tree and reports a misfit with the file, the path of the
 * entry and the rule it broke. Each reader stands for one JSON object and carries the path that
 * led to it; Object and Objects make readers for nested objects with a longer path. The typed
 * getters fetch a value through Field or List, and the To methods test its type before converting
 * it. Readers do not own the tree, so the parsed document must outlive them. Control leaves
 * through Fail, which always throws, so code after a failed test can rely on the value.
 */
#include "game/content/ContentReader.h"

#include "game/content/ContentError.h"

#include <fstream>
#include <limits>
#include <sstream>

// The shown name is used only in messages; the path is what gets opened. An empty file is read as
// an empty text, which the parser then refuses as invalid JSON.
nlohmann::json ContentReader::ParseFile(const std::filesystem::path& file,
                                        const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(shownName + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(shownName + ": is not valid JSON (" + error.what() + ")");
    }
}

// Tidies the path as text without touching the disk and uses forward slashes on every platform.
// The folder "./content" with "game.json" becomes "content/game.json".
std::string ContentReader::ShownName(const std::string& folder, const std::string& file) {
    return (std::filesystem::path(folder) / file).lexically_normal().generic_string();
}

ContentReader::ContentReader(const nlohmann::json& node, std::string file, std::string path)
    : node(&node), file(std::move(file)), path(std::move(path)) {
    // Tested here so that the other methods can look up keys without asking again. The message
    // uses this->path because the parameter of that name has been moved from, and an empty path
    // means the root of the file.
    if (!node.is_object()) {
        Fail(this->path.empty() ? "the file" : this->path, "is not an object");
    }
}

// Joins the path as it would be written in code: "icon" inside "mines[2]" gives "mines[2].icon",
// and at the root it is just "icon".
std::string ContentReader::Entry(const std::string& key) const {
    return path.empty() ? key : path + "." + key;
}

std::string ContentReader::Item(const std::string& entry, std::size_t i) {
    return entry + "[" + std::to_string(i) + "]";
}

void ContentReader::Fail(const std::string& entry, const std::string& rule) const {
    throw ContentError(file + ": " + entry + " " + rule);
}

// Tells only whether the key exists. A key set to null counts as present, so the getters with a
// fallback then fail on its type and do not use the fallback.
bool ContentReader::Has(const std::string& key) const {
    return node->contains(key);
}

const nlohmann::json& ContentReader::Field(const std::string& key) const {
    const auto found = node->find(key);
    if (found == node->end()) {
        Fail(Entry(key), "is missing");
    }
    return *found;
}

const nlohmann::json& ContentReader::List(const std::string& key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_array()) {
        Fail(Entry(key), "is not a list");
    }
    return value;
}

// A number written as 3.0 is refused, because the parser stores it as a floating-point value. The
// value is read as long long first, so 3000000000 is reported as out of range and not cut down to
// fit an int.
int ContentReader::ToInt(const nlohmann::json& value, const std::string& entry) const {
    if (!value.is_number_integer()) {
        Fail(entry, "is not a whole number");
    }
    const auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(entry, "is out of range");
    }
    return static_cast<int>(number);
}

// Whole numbers are accepted too, so 5 and 5.0 read alike. Whether the value is finite or has a
// sensible sign is not tested here.
float ContentReader::ToFloat(const nlohmann::json& value, const std::string& entry) const {
    if (!value.is_number()) {
        Fail(entry, "is not a number");
    }
    return value.get<float>();
}

std::string ContentReader::ToString(const nlohmann::json& value, const std::string& entry) const {
    if (!value.is_string()) {
        Fail(entry, "is not a text");
    }
    return value.get<std::string>();
}

int ContentReader::Int(const std::string& key) const {
    return ToInt(Field(key), Entry(key));
}

int ContentReader::Int(const std::string& key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}

float ContentReader::Float(const std::string& key) const {
    return ToFloat(Field(key), Entry(key));
}

float ContentReader::Float(const std::string& key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

bool ContentReader::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const nlohmann::json& value = Field(key);
    if (!value.is_boolean()) {
        Fail(Entry(key), "is not true or false");
    }
    return value.get<bool>();
}

std::string ContentReader::String(const std::string& key) const {
    return ToString(Field(key), Entry(key));
}

std::string ContentReader::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

// Reports the result through ok and does not throw, which leaves the message to the caller.
// "#FF8000" gives the bytes 255, 128, 0 and a last byte of 255, since the short form means fully
// opaque.
Color ContentReader::ParseColour(const std::string& text, bool& ok) {
    // The length, the leading # and the digits are all tested before the conversion, because
    // std::stoi throws its own exception on text that is not a number.
    ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) {
        return {};
    }
    const auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : std::uint8_t{255}};
}

Color ContentReader::Colour(const std::string& key) const {
    bool ok = false;
    const Color colour = ParseColour(String(key), ok);
    if (!ok) {
        Fail(Entry(key), "is not a colour like #RRGGBB or #RRGGBBAA");
    }
    return colour;
}

Color ContentReader::Colour(const std::string& key, Color fallback) const {
    return Has(key) ? Colour(key) : fallback;
}

std::vector<int> ContentReader::IntList(const std::string& key) const {
    std::vector<int> values;
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        values.push_back(ToInt(list[i], Item(Entry(key), i)));
    }
    return values;
}

// Like the plain form, but one agreed word may stand in for a number. With the word MAX, the list
// 1, 10, "MAX" gives 1, 10 and wordValue; any other text fails as not being a whole number.
std::vector<int> ContentReader::IntList(const std::string& key, const std::string& word,
                                        int wordValue) const {
    std::vector<int> values;
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool isWord = list[i].is_string() && list[i].get<std::string>() == word;
        values.push_back(isWord ? wordValue : ToInt(list[i], Item(Entry(key), i)));
    }
    return values;
}

std::vector<float> ContentReader::FloatList(const std::string& key) const {
    std::vector<float> values;
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        values.push_back(ToFloat(list[i], Item(Entry(key), i)));
    }
    return values;
}

std::vector<std::string> ContentReader::StringList(const std::string& key) const {
    std::vector<std::string> values;
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        values.push_back(ToString(list[i], Item(Entry(key), i)));
    }
    return values;
}

std::vector<std::string> ContentReader::StringList(const std::string& key,
                                                   const std::vector<std::string>& fallback) const {
    return Has(key) ? StringList(key) : fallback;
}

// Unlike StringList, a missing key is no fault and gives an empty result. The inner lists may
// differ in length, and a fault names both positions, as in "ageNames[1][0]".
std::vector<std::vector<std::string>> ContentReader::StringLists(const std::string& key) const {
    std::vector<std::vector<std::string>> lists;
    if (!Has(key)) {
        return lists;
    }
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string entry = Item(Entry(key), i);
        if (!list[i].is_array()) {
            Fail(entry, "is not a list");
        }
        std::vector<std::string> texts;
        for (std::size_t j = 0; j < list[i].size(); ++j) {
            texts.push_back(ToString(list[i][j], Item(entry, j)));
        }
        lists.push_back(texts);
    }
    return lists;
}

// A missing key fails in Field, and a value of another type fails in the constructor of the new
// reader.
ContentReader ContentReader::Object(const std::string& key) const {
    return ContentReader(Field(key), file, Entry(key));
}

// The optional flag only excuses a missing key. Each element must be an object, and because
// readers are built for the whole list first, a wrong element fails before the caller handles the
// first one.
std::vector<ContentReader> ContentReader::Objects(const std::string& key, bool optional) const {
    std::vector<ContentReader> objects;
    if (optional && !Has(key)) {
        return objects;
    }
    const nlohmann::json& list = List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        objects.emplace_back(list[i], file, Item(Entry(key), i));
    }
    return objects;
}

std::vector<std::pair<std::string, std::string>>
ContentReader::TextMap(const std::string& key) const {
    const nlohmann::json& map = Field(key);
    if (!map.is_object()) {
        Fail(Entry(key), "is not an object");
    }
    std::vector<std::pair<std::string, std::string>> texts;
    // The library keeps object keys sorted, so the pairs come out in key order and not in the
    // order of the file.
    for (const auto& [name, value] : map.items()) {
        texts.emplace_back(name, ToString(value, Entry(key) + "." + name));
    }
    return texts;
}
