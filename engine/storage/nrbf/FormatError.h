#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

// Anything wrong with a stream: where it was found and what it was.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, std::string reason);

    std::size_t Offset() const { return offset; }
    const std::string& Reason() const { return reason; }

  private:
    std::size_t offset;
    std::string reason;
};

} // namespace nrbf
