/*
 * Checks that a picture book keeps recipes by unique name in the order they were added, and that
 * its check describes why a recipe cannot be drawn.
 */
#include "engine/ui/PictureBook.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

PictureRecipe Named(const char* name, int width = 64) {
    PictureRecipe recipe;
    recipe.name = name;
    recipe.width = width;
    return recipe;
}

TEST(PictureBook, AddsInOrderAndReplacesByName) {
    PictureBook book;
    EXPECT_TRUE(book.Add(Named("coinBadge")));
    EXPECT_TRUE(book.Add(Named("yellowBg")));
    // False means replaced: the count stays 2 and the recipe keeps its place at index 0, now with
    // the new width.
    EXPECT_FALSE(book.Add(Named("coinBadge", 200)));
    ASSERT_EQ(book.count(), 2);
    EXPECT_EQ(book.recipes()[0].name, "coinBadge");
    EXPECT_EQ(book.Find("coinBadge")->width, 200);
    EXPECT_EQ(book.Find("missing"), nullptr);
}

TEST(PictureBook, CheckNamesWhatCannotBeDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An empty error means the recipe passes.
    const struct {
        const char* what;
        PictureRecipe recipe;
        const char* error;
    } cases[] = {
        {"fine", Named("ok"), ""},
        {"no name", Named(""), "the name is empty"},
        {"zero width", Named("w", 0), "width 0 is outside 1..2048"},
        {"huge height",
         [] {
             auto r = Named("h");
             r.height = 5000;
             return r;
         }(),
         "height 5000 is outside 1..2048"},
        {"nan outline",
         [&] {
             auto r = Named("o");
             // Every ordered comparison with NaN is false, so a plain "less than zero" test would
             // let it through.
             r.outlineWidth = nan;
             return r;
         }(),
         "a corner radius, outline width, emoji scale or text size is negative or not a number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureBook::Check(c.recipe), c.error) << c.what;
    }
}

} // namespace
