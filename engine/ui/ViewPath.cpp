/*
 * Turns paths into views and views back into paths. FindPathMatch feeds one segment at a time to
 * Step, each search starting from the view found before. PathOf runs the same lookups in reverse,
 * accepting a name only if Find leads back to the intended view, so both must agree on what counts
 * as a number.
 */
#include "engine/ui/ViewPath.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

bool IsNumber(std::string_view segment) {
    return !segment.empty() &&
           std::all_of(segment.begin(), segment.end(), [](char c) { return c >= '0' && c <= '9'; });
}

View* Step(const View& from, std::string_view segment) {
    // Digits always mean a position, so a view named "12" cannot be reached by name. "-1" is not a
    // number here and is looked up as a name.
    if (!IsNumber(segment)) {
        return from.Find(segment);
    }
    int index = 0;
    const auto [end, error] =
        std::from_chars(segment.data(), segment.data() + segment.size(), index);
    if (error != std::errc{} || end != segment.data() + segment.size()) {
        return nullptr; // too many digits for a position
    }
    return from.GetChild(index);
}

} // namespace

PathMatch FindPathMatch(const View& root, std::string_view path) {
    View* current = const_cast<View*>(&root);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        current = Step(*current, segment);
        if (current == nullptr) {
            return {nullptr, std::string(segment)};
        }
    }
    return {current, {}};
}

View* FindPath(const View& root, std::string_view path) {
    return FindPathMatch(root, path).view;
}

std::string PathOf(const View& root, const View& view) {
    std::vector<const View*> chain; // from the child of root down to view
    for (const View* v = &view; v != nullptr && v != &root; v = v->parent()) {
        chain.push_back(v);
    }
    std::reverse(chain.begin(), chain.end());
    std::string path;
    const View* current = &root;
    std::size_t next = 0;
    while (next < chain.size()) {
        // Jump by name to the deepest view of the chain the name reaches; else one step by
        // position.
        std::size_t reached = chain.size();
        // Tries the deepest view first: for menu, list, item, the path is just "item" if Find from
        // the root hits that one, else perhaps "list/item".
        for (std::size_t j = chain.size(); j-- > next;) {
            if (!chain[j]->name.empty() && !IsNumber(chain[j]->name) &&
                chain[j]->name.find('/') == std::string::npos &&
                current->Find(chain[j]->name) == chain[j]) {
                reached = j;
                break;
            }
        }
        if (!path.empty()) {
            path += '/';
        }
        if (reached < chain.size()) {
            path += chain[reached]->name;
            next = reached;
        } else {
            // chain[next] is a direct child of current, so its sibling index is what GetChild
            // expects.
            path += std::to_string(chain[next]->siblingIndex());
        }
        current = chain[next];
        ++next;
    }
    return path;
}
