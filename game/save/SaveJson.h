#pragma once

#include "engine/storage/DataDirectory.h"

#include <nlohmann/json.hpp>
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

    // Checks and encodes every key of `save` into its file, in the store's key order, so that a
    // refused import writes nothing; DataDirectory::WriteAllAtomic then writes all or nothing.
    static std::vector<DataDirectory::File> Encode(const nlohmann::ordered_json& save);

  private:
    class Reader; // reads records, the piece count of a collection among them
};
