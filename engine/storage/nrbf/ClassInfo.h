#pragma once

#include "engine/storage/nrbf/MemberType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nrbf {

// A class as a stream describes it once; later objects of it point back to this description.
struct ClassInfo {
    std::string name;
    std::optional<std::int32_t> libraryId; // none for a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

} // namespace nrbf
