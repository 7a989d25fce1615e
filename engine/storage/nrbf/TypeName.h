#pragma once

#include <string>
#include <string_view>

namespace nrbf {

// A type name without the assembly names inside it, so that files of another library name or
// version still match: "List`1[[Mine, Eraforge, Version=1.0.0.0]]" gives "List`1[[Mine]]".
std::string TypeNameWithoutAssemblies(std::string_view name);
// Whether TypeNameWithoutAssemblies(name) is `plain`, without making it.
bool TypeNameMatches(std::string_view name, std::string_view plain);

} // namespace nrbf
