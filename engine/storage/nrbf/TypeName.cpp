#include "engine/storage/nrbf/TypeName.h"

namespace nrbf {

namespace {

// Hands the name without assemblies to `piece` in runs, so that matching needs no copy.
// Brackets alternate: an odd depth is a list of generic arguments, an even one an argument.
// A comma inside an argument starts its assembly name, which runs to the argument's end; a
// comma outside every bracket starts the assembly name of the whole type.
template <class Piece> void ForEachPiece(std::string_view name, Piece piece) {
    int depth = 0;
    std::size_t run = 0;
    std::size_t i = 0;
    for (; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ',' && depth == 0) {
            break;
        }
        if (c == ',' && depth % 2 == 0) {
            piece(name.substr(run, i - run));
            const int argument = depth;
            while (i + 1 < name.size() && depth >= argument) {
                ++i;
                depth += name[i] == '[' ? 1 : name[i] == ']' ? -1 : 0;
            }
            piece(std::string_view("]"));
            run = i + 1;
            continue;
        }
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    }
    piece(name.substr(run, i - run));
}

} // namespace

std::string TypeNameWithoutAssemblies(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    ForEachPiece(name, [&](std::string_view piece) { out.append(piece); });
    return out;
}

bool TypeNameMatches(std::string_view name, std::string_view plain) {
    std::size_t matched = 0;
    bool same = true;
    ForEachPiece(name, [&](std::string_view piece) {
        same = same && plain.substr(matched, piece.size()) == piece;
        matched += piece.size();
    });
    return same && matched == plain.size();
}

} // namespace nrbf
