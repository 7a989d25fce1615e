/*
 * Looks up what a value or library id stands for. Target relies on the positions that Reader::Link
 * stores in reference values, so it is meaningful only after linking.
 */
#include "engine/storage/nrbf/Document.h"

#include "engine/storage/nrbf/FormatError.h"

namespace nrbf {

const Object* Document::Target(const Value& value, const Object& holder) const {
    switch (value.kind) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Reference:
        return &objects[value.target];
    case ValueKind::Primitive:
        break;
    }
    throw FormatError(holder.offset, "a primitive where an object belongs");
}

const std::string* Document::LibraryName(std::int32_t id) const {
    const auto found = libraries.find(id);
    return found == libraries.end() ? nullptr : &found->second;
}

} // namespace nrbf
