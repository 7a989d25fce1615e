#pragma once

#include "engine/storage/nrbf/ClassInfo.h"
#include "engine/storage/nrbf/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nrbf {

// A whole stream as read: its objects with every reference resolved, the root among them.
// A Reader makes it only once the graph is known to be sound: no dangling reference, no cycle,
// and no more values reachable from the root than a small multiple of the stream's bytes.
class Document {
  public:
    // Moved, never copied: its objects see their values in its own block.
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Object& Root() const { return objects[rootIndex]; }
    const std::vector<Object>& Objects() const { return objects; }

    // The object a member or element refers to; nullptr for a null. A primitive where an
    // object belongs is a FormatError at the record of `holder`.
    const Object* Target(const Value& value, const Object& holder) const;

    // The name a BinaryLibrary record gave to `id`; nullptr when there was none.
    const std::string* LibraryName(std::int32_t id) const;

  private:
    friend class Reader;

    std::vector<Object> objects;
    std::vector<Value> values; // every object's values, each object's in one run
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::int32_t, std::string> libraries; // a stream may hold many
    std::size_t rootIndex = 0;
};

} // namespace nrbf
