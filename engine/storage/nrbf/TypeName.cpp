#include "engine/storage/nrbf/TypeName.h"

namespace nrbf {

// Brackets alternate: an odd depth is a list of generic arguments, an even one an argument.
// A comma inside an argument starts its assembly name, which runs to the argument's end; a
// comma outside every bracket starts the assembly name of the whole type.
std::string TypeNameWithoutAssemblies(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ',' && depth == 0) {
            break;
        }
        if (c == ',' && depth % 2 == 0) {
            const int argument = depth;
            while (i + 1 < name.size() && depth >= argument) {
                ++i;
                depth += name[i] == '[' ? 1 : name[i] == ']' ? -1 : 0;
            }
            out.push_back(']');
            continue;
        }
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        out.push_back(c);
    }
    return out;
}

} // namespace nrbf
