/*
 * Keeps the recipes in one vector, searched from the front by exact name. Adding goes through the
 * same comparison as finding, so a name occurs at most once. Add stores a recipe as given; Check
 * is a separate step for the caller.
 */
#include "engine/ui/PictureBook.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool PictureBook::Add(PictureRecipe recipe) {
    const auto it = std::find_if(recipes_.begin(), recipes_.end(),
                                 [&](const PictureRecipe& r) { return r.name == recipe.name; });
    // Replacing in place keeps the picture's turn in the order, and a pointer got earlier from
    // Find now sees the new contents.
    if (it != recipes_.end()) {
        *it = std::move(recipe);
        return false;
    }
    // Growth may move the vector's storage, so pointers from Find hold only until a new name is
    // added.
    recipes_.push_back(std::move(recipe));
    return true;
}

const PictureRecipe* PictureBook::Find(std::string_view name) const {
    const auto it = std::find_if(recipes_.begin(), recipes_.end(),
                                 [&](const PictureRecipe& r) { return r.name == name; });
    return it != recipes_.end() ? &*it : nullptr;
}

std::string PictureBook::Check(const PictureRecipe& recipe) {
    const auto side = [](const char* what, int value) {
        return std::string(what) + " " + std::to_string(value) + " is outside 1.." +
               std::to_string(MaxSide);
    };
    if (recipe.name.empty()) {
        return "the name is empty";
    }
    if (recipe.width < 1 || recipe.width > MaxSide) {
        return side("width", recipe.width);
    }
    if (recipe.height < 1 || recipe.height > MaxSide) {
        return side("height", recipe.height);
    }
    // NaN is not below 0, hence the finiteness test; 0 itself passes.
    const auto bad = [](float v) { return !std::isfinite(v) || v < 0.0f; };
    if (bad(recipe.cornerRadius) || bad(recipe.outlineWidth) || bad(recipe.emojiScale) ||
        bad(recipe.textSize)) {
        return "a corner radius, outline width, emoji scale or text size is negative or not a "
               "number";
    }
    return {};
}
