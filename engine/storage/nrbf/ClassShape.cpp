/*
 * Matches decoded class instances against a layout the caller expects and returns pointers to
 * their values in the caller's order. Bind turns arrays away, lets Check compare names and types
 * when the class description differs from the remembered one, and then picks values through the
 * order table that Check fills.
 */
#include "engine/storage/nrbf/ClassShape.h"

#include "engine/storage/nrbf/FormatError.h"
#include "engine/storage/nrbf/TypeName.h"

#include <algorithm>
#include <cassert>

namespace nrbf {

ClassShape::ClassShape(std::string_view name, std::initializer_list<MemberShape> members)
    : name(name), memberCount(members.size()) {
    assert(memberCount <= kMaxMembers);
    std::copy(members.begin(), members.end(), this->members.begin());
}

ClassShape::Members ClassShape::Bind(const Object& object) {
    if (object.IsArray()) {
        throw FormatError(object.offset, "an array where " + std::string(name) + " belongs");
    }
    // Descriptions are compared by address, so a row of objects sharing one ClassInfo costs a
    // single check.
    if (object.classInfo != checked) {
        Check(object, *object.classInfo);
        checked = object.classInfo;
    }
    Members bound{};
    for (std::size_t i = 0; i < memberCount; ++i) {
        // These point into the document's value block and live no longer than it does; entries
        // from memberCount on stay null.
        bound[i] = &object.values[order[i]];
    }
    return bound;
}

void ClassShape::Check(const Object& object, const ClassInfo& info) {
    if (!TypeNameMatches(info.name, name)) {
        throw FormatError(object.offset, "class " + TypeNameWithoutAssemblies(info.name) +
                                             " where " + std::string(name) + " belongs");
    }
    if (info.memberNames.size() != memberCount) {
        throw FormatError(object.offset, std::string(name) + " has " +
                                             std::to_string(info.memberNames.size()) +
                                             " members, not " + std::to_string(memberCount));
    }
    // With equal counts, finding each expected name is enough: if those names are distinct, the
    // class has no room for another.
    for (std::size_t i = 0; i < memberCount; ++i) {
        std::size_t found = info.memberNames.size();
        for (std::size_t k = 0; k < info.memberNames.size(); ++k) {
            if (info.memberNames[k] == members[i].name) {
                found = k;
            }
        }
        if (found == info.memberNames.size()) {
            throw FormatError(object.offset, std::string(name) + " has no member \"" +
                                                 std::string(members[i].name) + "\"");
        }
        const MemberType& type = info.memberTypes[found];
        const bool primitive = members[i].primitive != PrimitiveType::None;
        if (type.IsPrimitive() != primitive ||
            (primitive && type.primitive != members[i].primitive)) {
            throw FormatError(object.offset, std::string(name) + " member \"" +
                                                 std::string(members[i].name) +
                                                 "\" is of another type");
        }
        // For a stream listing b, a and a shape listing a, b, order becomes 1, 0.
        order[i] = found;
    }
}

} // namespace nrbf
