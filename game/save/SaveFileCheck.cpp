/*
 * Decodes a save file's bytes as the type of its key and returns the first problem found, naming
 * the file. The checks run from the stream to the repairs, the numbers, the records and last the
 * limits, so each sees only a value that passed those before. The key's row supplies both the type
 * and the limits check.
 */
#include "game/save/SaveFileCheck.h"

#include "game/save/NumberCheck.h"
#include "game/save/RecordCheck.h"
#include "game/save/SaveCodec.h"

#include <algorithm>
#include <exception>

const SaveKey* SaveFileCheck::KeyOf(std::string_view name, std::span<const SaveKey> keys) {
    const auto found = std::find_if(keys.begin(), keys.end(), [name](const SaveKey& key) {
        return SaveKey::FileName(key.name) == name;
    });
    // Points into the caller's keys and lives only as long as they do.
    return found == keys.end() ? nullptr : &*found;
}

std::string SaveFileCheck::Problem(const SaveKey& key, std::span<const std::uint8_t> bytes,
                                   const SaveLimits* limits) {
    const std::string file = SaveKey::FileName(key.name);
    return key.Visit([&](auto member, auto, auto check) -> std::string {
        using Value = typename SaveKey::ValueOf<decltype(member)>::type;
        SaveCodec::Repairs repairs;
        Value value{};
        try {
            value = SaveCodec::Decode<Value>(bytes, &repairs);
        } catch (const std::exception& e) {
            return file + ": " + e.what();
        }
        // Decode replaces an unreadable record without throwing, so this list alone reveals the
        // loss.
        if (!repairs.empty()) {
            return file + ": " + repairs.front();
        }
        if (const std::string where = NumberCheck::Problem(value); !where.empty()) {
            return file + where + " is not a finite number";
        }
        if (const std::string problem = RecordCheck::Problem(value); !problem.empty()) {
            return file + ": " + problem;
        }
        // Named as the import names it: the place, then what is wrong there.
        const std::string problem = limits != nullptr ? check(value, *limits) : "";
        return problem.empty() ? problem : file + problem;
    });
}
