// Feeds arbitrary text to the importer as a save: JSON in, files out, read back. A refusal
// (std::runtime_error naming the key) is the only acceptable failure; whatever it accepts must
// read back without a repair, keep the records' invariants, and export and import again to the
// very same bytes.
#include "engine/storage/nrbf/FormatError.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentSaveLimits.h"
#include "game/save/FileSystem.h"
#include "game/save/SaveFileCheck.h"
#include "game/save/SaveJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The shape of the game's own content, read from it so the two never drift apart; at first
// use, after every other file's statics are made.
const SaveLimits& Limits() {
    static const SaveLimits limits =
        ContentSaveLimits::Of(ContentLoader::Load(ContentLoader::DefaultFolder()));
    return limits;
}

// Whatever the import writes, a restore of it takes back: the file reads back whole, with no
// repair, and passes its key's check again.
void ReadBack(const DataDirectory::File& file) {
    const SaveKey* key = SaveFileCheck::KeyOf(file.name, FileSystem::Keys());
    if (key == nullptr || !SaveFileCheck::Problem(*key, file.bytes, &Limits()).empty()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json save;
    try {
        save = SaveJson::Parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return 0;
    } catch (const nlohmann::json::out_of_range&) {
        return 0; // a number too large for a double
    } catch (const std::runtime_error&) {
        return 0; // a key given twice
    }
    std::vector<DataDirectory::File> files;
    try {
        files = SaveJson::Encode(save, Limits());
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const DataDirectory::File& file : files) {
        ReadBack(file);
    }
    const nlohmann::ordered_json exported = SaveJson::Export(files);
    const std::vector<DataDirectory::File> again =
        SaveJson::Encode(SaveJson::Parse(exported.dump()), Limits());
    if (again.size() != files.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (again[i].name != files[i].name || again[i].bytes != files[i].bytes) {
            std::abort();
        }
    }
    return 0;
}
