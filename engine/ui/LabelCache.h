#pragma once

#include "engine/ui/DrawCommand.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

// A back end's rendered labels (textures, offscreen canvases), bounded: a label not shown for
// KeepFrames frames goes, and past the pixel budget the longest unshown go first, since labels
// that count change every frame. Frames are counted by Forget.
template <class Image> class LabelCache {
  public:
    static constexpr long KeepFrames = 120;

    struct Entry {
        Image image{};
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    LabelCache(std::size_t pixelBudget, std::function<void(Image)> release)
        : budget_(pixelBudget), release_(std::move(release)) {}
    ~LabelCache() {
        for (auto& [key, entry] : entries_) {
            release_(entry.image);
        }
    }
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label's entry, made by make(label, entry) when missing; marked as shown this frame.
    template <class Make> const Entry& Get(const TextLabel& label, Make make) {
        auto found = entries_.find(KeyOf(label));
        if (found == entries_.end()) {
            Entry entry;
            make(label, entry);
            pixels_ += Pixels(entry);
            found = entries_.emplace(KeyOf(label), entry).first;
        }
        found->second.lastUsed = frame_;
        return found->second;
    }
    // nullptr when the label was not made.
    const Entry* Find(const TextLabel& label) const {
        const auto found = entries_.find(KeyOf(label));
        return found == entries_.end() ? nullptr : &found->second;
    }
    // At the end of a frame: lets go of what is over the limits.
    void Forget() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = frame_ - it->second.lastUsed > KeepFrames ? Drop(it) : std::next(it);
        }
        while (pixels_ > budget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->second.lastUsed < frame_ &&
                    (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                    oldest = it;
                }
            }
            if (oldest == entries_.end()) {
                break; // all of it is on screen
            }
            Drop(oldest);
        }
        ++frame_;
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t pixels() const { return pixels_; }

  private:
    using Map = std::map<std::string, Entry>;

    static std::string KeyOf(const TextLabel& label) {
        return label.text + '\x1f' + std::to_string(label.pixelSize) + ',' +
               std::to_string(label.wrapWidth) + ',' +
               std::to_string(static_cast<int>(label.align)) + ',' +
               std::to_string(label.color.r << 16 | label.color.g << 8 | label.color.b);
    }
    static std::size_t Pixels(const Entry& e) {
        return static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
    }
    typename Map::iterator Drop(typename Map::iterator it) {
        pixels_ -= Pixels(it->second);
        release_(it->second.image);
        return entries_.erase(it);
    }

    std::size_t budget_;
    std::function<void(Image)> release_;
    Map entries_;
    std::size_t pixels_ = 0;
    long frame_ = 0;
};
