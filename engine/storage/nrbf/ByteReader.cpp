/*
 * Decodes length-prefixed strings and raises the reader's errors, each a FormatError with a byte
 * offset.
 */
#include "engine/storage/nrbf/ByteReader.h"

#include "engine/storage/nrbf/FormatError.h"

namespace nrbf {

void ByteReader::FailShort(std::size_t count) const {
    Fail("needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
}

std::string ByteReader::String() {
    const std::size_t start = pos;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        const std::uint8_t b = Byte();
        // Four bytes give 28 bits, so the fifth may add only three. The mask also covers its
        // continuation bit, which ends the loop here.
        if (i == 4 && (b & 0xF8) != 0) {
            FailAt(start, "string length is longer than 31 bits");
        }
        // Low groups come first: 0xAC 0x02 gives 44 + 2 * 128 = 300.
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) {
            break;
        }
    }
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes.data() + pos), length);
    pos += length;
    return text;
}

void ByteReader::Fail(const std::string& reason) const {
    throw FormatError(pos, reason);
}

void ByteReader::FailAt(std::size_t offset, const std::string& reason) const {
    throw FormatError(offset, reason);
}

} // namespace nrbf
