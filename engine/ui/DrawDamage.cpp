/*
 * Compares the drawing commands of two frames and returns the rects that have to be redrawn.
 * Commands are paired by view and by place among that view's commands. A command without a partner
 * adds its own bounds, while a pair that changed or fell out of order adds both its old and its
 * new bounds. The collected rects are then merged where they lie close together, and too many of
 * them become one.
 */
#include "engine/ui/DrawDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Rects closer than this merge: one larger redraw costs less than many small ones.
constexpr float MergeGap = 8.0f;
// More rects than this become the one rect around them all.
constexpr std::size_t MaxRects = 8;

// A command is known across frames by its view and its place among that view's commands.
struct Key {
    std::uint64_t view;
    std::size_t ordinal;

    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return std::hash<std::uint64_t>{}(k.view * 0x9E3779B97F4A7C15ull ^ k.ordinal);
    }
};

std::vector<Key> KeysOf(const std::vector<DrawCommand>& commands) {
    std::unordered_map<std::uint64_t, std::size_t> counts;
    std::vector<Key> keys;
    keys.reserve(commands.size());
    for (const DrawCommand& command : commands) {
        // A missing count starts at 0, so commands of views 5, 5, 9, 5 get (5,0), (5,1), (9,0),
        // (5,2). No two keys of one frame are equal.
        keys.push_back({command.view, counts[command.view]++});
    }
    return keys;
}

bool Near(const Rect& a, const Rect& b) {
    // Both axes must be within the gap, inclusive: a rect ending at x 10 is near one starting at
    // 18 but not at 19.
    return a.x <= b.x + b.width + MergeGap && b.x <= a.x + a.width + MergeGap &&
           a.y <= b.y + b.height + MergeGap && b.y <= a.y + a.height + MergeGap;
}

// Merges rects that touch or nearly do until none do.
std::vector<Rect> Merged(std::vector<Rect> rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (Near(rects[i], rects[j])) {
                    // The union may now reach a rect that neither part was near, so the scan
                    // starts over. Every merge removes one rect, so the loop ends.
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (rects.size() > MaxRects) {
        Rect all = rects.front();
        for (const Rect& r : rects) {
            all = Union(all, r);
        }
        rects = {all};
    }
    return rects;
}

} // namespace

Rect WholePixels(const Rect& r) {
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    // The far edge is rounded, not the size: x 1.5 with width 2 ends at 3.5 and becomes 1 to 4,
    // width 3.
    return {x0, y0, std::ceil(r.x + r.width) - x0, std::ceil(r.y + r.height) - y0};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that lie apart give a zero width or height, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rects that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::vector<Rect> DrawDamage(const std::vector<DrawCommand>& before,
                             const std::vector<DrawCommand>& after) {
    const std::vector<Key> oldKeys = KeysOf(before);
    const std::vector<Key> newKeys = KeysOf(after);
    std::unordered_map<Key, std::size_t, KeyHash> oldIndex;
    oldIndex.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        oldIndex.emplace(oldKeys[i], i);
    }
    std::vector<bool> matched(before.size(), false);
    std::vector<Rect> damage;
    // Unchanged commands must keep their order: one drawn before a command it was drawn after
    // may now cover it.
    std::size_t lastKept = 0;
    bool keptAny = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto found = oldIndex.find(newKeys[i]);
        if (found == oldIndex.end()) {
            damage.push_back(after[i].bounds);
            continue;
        }
        const std::size_t was = found->second;
        matched[was] = true;
        // If A, B, C becomes B, A, C, then B is kept at 1, A at 0 is out of order and is redrawn,
        // and C at 2 is kept.
        const bool inOrder = !keptAny || was > lastKept;
        if (before[was] == after[i] && inOrder) {
            lastKept = was;
            keptAny = true;
            continue;
        }
        damage.push_back(before[was].bounds);
        damage.push_back(after[i].bounds);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        // No command of the new frame took this one's key, so what it drew has to be cleared.
        if (!matched[i]) {
            damage.push_back(before[i].bounds);
        }
    }
    return Merged(std::move(damage));
}
