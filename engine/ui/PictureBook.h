#pragma once

#include "engine/ui/PictureRecipe.h"

#include <string>
#include <string_view>
#include <vector>

// Every picture of the game by name: content fills it, the renderer makes each picture from
// its recipe. Kept in the order added, so pictures are made in a stable order.
class PictureBook {
  public:
    static constexpr int MaxSide = 2048;

    // Adds the recipe, or replaces the one of the same name; returns false when it replaced.
    bool Add(PictureRecipe recipe);
    // nullptr when no recipe has this name.
    const PictureRecipe* Find(std::string_view name) const;
    const std::vector<PictureRecipe>& recipes() const { return recipes_; }
    int count() const { return static_cast<int>(recipes_.size()); }

    // What is wrong with a recipe, for content checks ("width 0 is outside 1..2048"); empty
    // when it can be drawn.
    static std::string Check(const PictureRecipe& recipe);

  private:
    std::vector<PictureRecipe> recipes_;
};
