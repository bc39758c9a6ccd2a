#pragma once
// The glyph shapes a face has drawn, kept within a budget. Every figure of every clock, score
// and period on both windows takes about 1 MB; names in many scripts may fill the rest. Past
// it, the shapes used longest ago are dropped until half of it is free, so that a running
// clock's figures stay. A placed line holds on to its own shapes whatever is dropped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/placed_glyphs.h"

namespace toolkit {

// The most bytes the kept shapes hold.
constexpr std::size_t glyphShapeBudgetBytes = std::size_t(4) << 20;

// `Key` names a glyph of a font at a place within its first pixel: one shape.
template <class Key, class Hash = std::hash<Key>>
class GlyphCache {
public:
    // The kept shape of `key`, or the one `draw(key)` gives, kept from now on.
    template <class Draw>
    std::shared_ptr<const GlyphShape> shapeOf(const Key& key, Draw&& draw) {
        if (auto found = shapes_.find(key); found != shapes_.end()) {
            found->second.lastUse = ++uses_;
            return found->second.shape;
        }
        auto shape = std::make_shared<const GlyphShape>(draw(key));
        bytes_ += shape->coverage.values.size();
        shapes_.emplace(key, Kept{shape, ++uses_});
        if (bytes_ > glyphShapeBudgetBytes) dropOldest();
        return shape;
    }

    std::size_t bytes() const { return bytes_; }
    void clear() { shapes_.clear(), bytes_ = 0; }

private:
    struct Kept {
        std::shared_ptr<const GlyphShape> shape;
        std::uint64_t lastUse = 0;
    };

    void dropOldest() {
        std::vector<std::pair<std::uint64_t, const Key*>> byAge;
        byAge.reserve(shapes_.size());
        for (const auto& [key, kept] : shapes_) byAge.emplace_back(kept.lastUse, &key);
        std::ranges::sort(byAge, {}, &std::pair<std::uint64_t, const Key*>::first);
        std::vector<Key> dropped;
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= glyphShapeBudgetBytes / 2) break;
            bytes_ -= shapes_.at(*key).shape->coverage.values.size();
            dropped.push_back(*key);
        }
        for (const Key& key : dropped) shapes_.erase(key);
    }

    std::unordered_map<Key, Kept, Hash> shapes_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace toolkit
