#pragma once

#include "engine/storage/nrbf/ClassInfo.h"
#include "engine/storage/nrbf/Format.h"
#include "engine/storage/nrbf/Object.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nrbf {

// A member a caller expects: a primitive of one type, or (None) something that refers to an
// object or array.
struct MemberShape {
    std::string_view name;
    PrimitiveType primitive = PrimitiveType::None;
};

// A class a caller knows, by its name without assemblies and its members by name. Binding an
// object checks it once per class description, strictly: the same name, the same members
// (in any order), each of the expected type. The names are the caller's and must outlive the
// shape; a shape allocates nothing.
class ClassShape {
  public:
    static constexpr std::size_t kMaxMembers = 8;
    using Members = std::array<const Value*, kMaxMembers>; // in the shape's order

    ClassShape(std::string_view name, std::initializer_list<MemberShape> members);

    // The object's member values in the order of the shape; FormatError at the object's
    // record when it is an array or of another class.
    Members Bind(const Object& object);

    std::string_view Name() const { return name; }

  private:
    void Check(const Object& object, const ClassInfo& info);

    std::string_view name;
    std::array<MemberShape, kMaxMembers> members{};
    std::size_t memberCount = 0;
    const ClassInfo* checked = nullptr;
    std::array<std::size_t, kMaxMembers> order{};
};

} // namespace nrbf
