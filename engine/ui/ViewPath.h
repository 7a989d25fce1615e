#pragma once

#include <string>
#include <string_view>

class View;

// A view path names a view from a root: segments split by "/"; a number takes that child by
// position, a name the first descendant with that name (depth first, parents before
// children). Empty segments are skipped, so "" is the root itself.
struct PathMatch {
    View* view = nullptr;
    std::string failedSegment; // the first segment that found nothing, when view is nullptr
};

PathMatch FindPathMatch(const View& root, std::string_view path);

// The view, or nullptr when any segment finds nothing.
View* FindPath(const View& root, std::string_view path);

// A short path from root that FindPath resolves back to view: names where they find it,
// positions where a name would find another view first. Empty for root itself; view must be
// root or under it.
std::string PathOf(const View& root, const View& view);
