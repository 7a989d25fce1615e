#pragma once

#include "engine/storage/DataDirectory.h"
#include "game/save/SaveLimits.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

// The save folder as one JSON object, key to value, for players and developers to read and edit.
// Numbers print so that they read back bit for bit; non-finite ones as "Infinity", "-Infinity",
// "NaN", "-NaN" or, for any other NaN, "NaN:" and the hex of its bits. Both directions throw
// std::runtime_error with a message that names the key.
class SaveJson {
  public:
    // Every key that has a file, in the store's key order. Only reads: an unreadable file makes
    // the whole export fail with the file, the byte offset and the reason.
    static nlohmann::ordered_json Export(const DataDirectory& directory);
    // The same of files already read; throws std::runtime_error naming the file.
    static nlohmann::ordered_json Export(std::span<const DataDirectory::File> files);

    // Far above any save of the content, so a hostile text is refused before it is built: the
    // whole text, each list and the nesting.
    static constexpr std::size_t MaxTextSize = DataDirectory::MaxFileSize;
    static constexpr std::size_t MaxListEntries = 4096;
    static constexpr std::size_t MaxDepth = 16;

    // Parses the text of a save, refusing a key given twice in one object (a JSON parser would
    // keep one of them without a word) and a text, a list or a nesting past the bounds above,
    // as soon as it is met.
    static nlohmann::ordered_json Parse(const std::string& text);

    // Checks and encodes every key of `save` into its file, in the store's key order, so that a
    // refused import writes nothing; DataDirectory::WriteAllAtomic then writes all or nothing.
    // A value no play could have saved under `limits` is refused, and so is a file that the
    // reader would not take back as it was.
    static std::vector<DataDirectory::File> Encode(const nlohmann::ordered_json& save,
                                                   const SaveLimits& limits);

  private:
    class Reader; // reads records, the piece count of a collection among them
};
