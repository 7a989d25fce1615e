#pragma once

#include <stdexcept>
#include <string>

// A file of the data directory could not be read, written, moved or removed.
// The message names the file and the system's reason.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
