#pragma once

#include "engine/ui/Color.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reads one JSON object of a content file, field by field. Every fault throws a ContentError
// that names the file and the entry ("game.json: mines[3].icon is missing").
class ContentReader {
  public:
    // Parses a whole file; shownName is how messages name it.
    static nlohmann::json ParseFile(const std::filesystem::path& file,
                                    const std::string& shownName);
    // How messages name a file of a content folder: the folder as given, then the file.
    static std::string ShownName(const std::string& folder, const std::string& file);

    ContentReader(const nlohmann::json& node, std::string file, std::string path);

    const std::string& File() const { return file; }
    // "mines[3]", or "" at the top of the file.
    const std::string& Path() const { return path; }
    // The full name of one field of this object.
    std::string Entry(const std::string& key) const;

    bool Has(const std::string& key) const;
    int Int(const std::string& key) const;
    int Int(const std::string& key, int fallback) const;
    float Float(const std::string& key) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key) const;
    std::string String(const std::string& key, const std::string& fallback) const;
    // "#RRGGBB" or "#RRGGBBAA".
    Color Colour(const std::string& key) const;
    Color Colour(const std::string& key, Color fallback) const;
    std::vector<int> IntList(const std::string& key) const;
    // Numbers, or one word that stands for wordValue.
    std::vector<int> IntList(const std::string& key, const std::string& word, int wordValue) const;
    std::vector<float> FloatList(const std::string& key) const;
    std::vector<std::string> StringList(const std::string& key) const;
    std::vector<std::string> StringList(const std::string& key,
                                        const std::vector<std::string>& fallback) const;
    // An empty list when the key is absent.
    std::vector<std::vector<std::string>> StringLists(const std::string& key) const;

    ContentReader Object(const std::string& key) const;
    // The objects of a list field; none when the key is absent and optional is set.
    std::vector<ContentReader> Objects(const std::string& key, bool optional = false) const;
    // An object field whose every member is a text, in key order.
    std::vector<std::pair<std::string, std::string>> TextMap(const std::string& key) const;

    // Throws "file: entry rule".
    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;

    static Color ParseColour(const std::string& text, bool& ok);

  private:
    const nlohmann::json& Field(const std::string& key) const;
    const nlohmann::json& List(const std::string& key) const;
    int ToInt(const nlohmann::json& value, const std::string& entry) const;
    float ToFloat(const nlohmann::json& value, const std::string& entry) const;
    std::string ToString(const nlohmann::json& value, const std::string& entry) const;
    static std::string Item(const std::string& entry, std::size_t i);

    const nlohmann::json* node;
    std::string file;
    std::string path;
};
