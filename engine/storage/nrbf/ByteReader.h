#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "bytes are copied as they lie");

// Little-endian reads from a byte span; every read past the end is a FormatError at the
// offset where it was attempted.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t Offset() const { return pos; }
    std::size_t Remaining() const { return bytes.size() - pos; }
    std::size_t Size() const { return bytes.size(); }

    // Inline: a save file is a few thousand of these.
    std::uint8_t Byte() {
        Need(1);
        return bytes[pos++];
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(Bits(4)); }
    // `size` bytes, little-endian, into the low bits.
    std::uint64_t Bits(std::size_t size) { return Little(Take(size), size); }
    // The next `count` bytes, to decode in place.
    const std::uint8_t* Take(std::size_t count) {
        Need(count);
        const std::uint8_t* at = bytes.data() + pos;
        pos += count;
        return at;
    }
    // `size` bytes at `at`, little-endian, into the low bits.
    static std::uint64_t Little(const std::uint8_t* at, std::size_t size) {
        // Fixed-size copies load in one go; the host is little-endian too.
        switch (size) {
        case 4:
            return Load<std::uint32_t>(at);
        case 8:
            return Load<std::uint64_t>(at);
        default:
            break;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < size; ++i) {
            bits |= std::uint64_t{at[i]} << (8 * i);
        }
        return bits;
    }
    std::string String(); // 7-bit encoded length, then UTF-8 bytes

    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& reason) const;

  private:
    template <class U> static U Load(const std::uint8_t* at) {
        U value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    void Need(std::size_t count) const {
        if (count > Remaining()) {
            FailShort(count);
        }
    }
    [[noreturn]] void FailShort(std::size_t count) const;

    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

} // namespace nrbf
