#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"

#include <cstdint>
#include <span>
#include <vector>

// Turns the value of one save key into the bytes of its file and back: a CustomData wrapper
// in the binary object format that .NET's BinaryFormatter reads and writes.
// Decode throws nrbf::FormatError (byte offset and reason) on anything it cannot accept.
class SaveCodec {
  public:
    template <class T> static std::vector<std::uint8_t> Encode(const T& value);
    template <class T> static T Decode(std::span<const std::uint8_t> bytes);

  private:
    class Encoder;
    class Decoder;
};
// Instantiated for: int, bool, DateTime, std::vector<int>, std::vector<bool>,
// std::vector<double>, std::vector<float>, std::vector<Mine>, std::vector<Age>,
// std::vector<Collection>.
