#pragma once

#include <stdexcept>
#include <string>

// Broken content: the message names the file, the entry and the rule, and stops the start.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};
