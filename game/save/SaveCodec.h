#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Turns the value of one save key into the bytes of its file and back: a CustomData wrapper
// in the binary object format that .NET's BinaryFormatter reads and writes.
// Decode throws nrbf::FormatError (byte offset and reason) on a stream or a list it cannot
// accept. It reads records leniently, as .NET writes them: a null array or record is an empty
// or new one, and the sizes of a record follow its arrays, so what it gives always keeps the
// records' invariants. A record that cannot be read falls back alone to a new one, and each
// such loss is noted in `repairs` when given.
class SaveCodec {
  public:
    using Repairs = std::vector<std::string>;

    template <class T> static std::vector<std::uint8_t> Encode(const T& value);
    template <class T>
    static T Decode(std::span<const std::uint8_t> bytes, Repairs* repairs = nullptr);

  private:
    class Encoder;
    class Decoder;
};
// Instantiated for: int, bool, DateTime, std::vector<int>, std::vector<bool>,
// std::vector<double>, std::vector<float>, std::vector<Mine>, std::vector<Age>,
// std::vector<Collection>.
