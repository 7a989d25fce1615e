/*
 * Builds the what() text from offset and reason before reason is moved away.
 */
#include "engine/storage/nrbf/FormatError.h"

namespace nrbf {

FormatError::FormatError(std::size_t offset, std::string reason)
    : std::runtime_error("offset " + std::to_string(offset) + ": " + reason), offset(offset),
      reason(std::move(reason)) {}

} // namespace nrbf
