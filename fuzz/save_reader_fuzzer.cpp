// Feeds arbitrary bytes to the save reader as every key type. A FormatError is the only
// acceptable failure; whatever decodes must keep the records' invariants (the producers index
// by them) and survive being written and read again unchanged.
#include "engine/storage/nrbf/FormatError.h"
#include "engine/storage/nrbf/Reader.h"
#include "game/save/RecordCheck.h"
#include "game/save/SaveCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

template <class T> void DecodeAs(std::span<const std::uint8_t> bytes) {
    T value;
    try {
        value = SaveCodec::Decode<T>(bytes);
    } catch (const nrbf::FormatError&) {
        return;
    }
    if (!RecordCheck::Problem(value).empty()) {
        std::abort();
    }
    const std::vector<std::uint8_t> once = SaveCodec::Encode(value);
    const std::vector<std::uint8_t> twice = SaveCodec::Encode(SaveCodec::Decode<T>(once));
    if (once != twice) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        nrbf::Reader::Read(bytes);
    } catch (const nrbf::FormatError&) {
    }
    DecodeAs<int>(bytes);
    DecodeAs<bool>(bytes);
    DecodeAs<DateTime>(bytes);
    DecodeAs<std::vector<int>>(bytes);
    DecodeAs<std::vector<bool>>(bytes);
    DecodeAs<std::vector<double>>(bytes);
    DecodeAs<std::vector<float>>(bytes);
    DecodeAs<std::vector<Mine>>(bytes);
    DecodeAs<std::vector<Age>>(bytes);
    DecodeAs<std::vector<Collection>>(bytes);
    return 0;
}
