#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nrbf {

// Little-endian reads from a byte span; every read past the end is a FormatError at the
// offset where it was attempted.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t Offset() const { return pos; }
    std::size_t Remaining() const { return bytes.size() - pos; }
    std::size_t Size() const { return bytes.size(); }

    std::uint8_t Byte();
    std::int32_t Int32();
    std::uint64_t Bits(std::size_t size); // `size` bytes, little-endian, into the low bits
    std::string String();                 // 7-bit encoded length, then UTF-8 bytes

    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& reason) const;

  private:
    void Need(std::size_t count) const;

    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

} // namespace nrbf
