#pragma once

#include "engine/storage/DataDirectory.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveLimits.h"

#include <span>
#include <string>

// Whether a save file, as it lies on disk, reads back whole as the value of its key: what a
// backup must hold before it is kept as a key's last good copy or put back in place.
class SaveFileCheck {
  public:
    // What is wrong, naming the file: a stream the reader refuses, a part it had to repair, a
    // number that is not finite, a count that disagrees with its list and, with `limits`, a
    // value an import would refuse. Empty when the file is whole.
    static std::string Problem(const SaveKey& key, std::span<const std::uint8_t> bytes,
                               const SaveLimits* limits = nullptr);
    // The key of the file `name` among `keys`; null when it is the file of none.
    static const SaveKey* KeyOf(std::string_view name, std::span<const SaveKey> keys);
};
