/*
 * Draws a small view tree to a PNG, loads that file back and checks its size and one pixel each of
 * a box and the background. The box shows a picture from the book and the background a plain
 * colour, so both ways of filling an image are covered. A last save into a missing folder checks
 * the failure result and its message.
 */
#include "engine/sdl/ScreenshotRenderer.h"

#include "engine/sdl/Graphics.h"
#include "engine/ui/PictureBook.h"
#include "engine/ui/View.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// RGBA32 has the bytes in the order R, G, B, A on any machine, so they can be indexed directly.
// Rows are stepped by pitch because they may be padded. The converted copy is freed here; the
// caller keeps its own surface.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    const Uint8* p = row + x * 4;
    const SDL_Color color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return color;
}

// No display and no video subsystem: the software renderer draws the tree into a PNG.
TEST(ScreenshotRenderer, SavesTheReferenceScreenAsAPngWithNoDisplay) {
    PictureBook book;
    PictureRecipe red;
    red.name = "red";
    red.shape = PictureShape::Rect;
    red.SetSolid({220, 30, 40, 255});
    book.Add(red);
    Graphics graphics(book);
    ScreenshotRenderer renderer(graphics.pictures(), graphics.text());

    View root("root");
    root.CreateChild("back").AddImage().color = {0, 0, 255, 255};
    root.CreateChild("box").SetAnchor({0.25f, 0.75f}).SetSize({200, 200}).AddImage().picture =
        "red";
    // The process id keeps test runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("eraforge-screenshot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer.Save({&root, nullptr, nullptr}, file.string(), error)) << error;

    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // 0.25 x 1080 = 270 across, and (1 - 0.75) x 1920 = 480 down from the top.
    const SDL_Color box = PixelAt(png, 270, 480); // anchors are y up: 0.75 is the upper quarter
    EXPECT_EQ(box.r, 220);
    EXPECT_EQ(box.g, 30);
    // Far outside the 200 x 200 box, so only the background can show here.
    const SDL_Color back = PixelAt(png, 800, 1500);
    EXPECT_EQ(back.b, 255);
    EXPECT_EQ(back.r, 0);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    EXPECT_FALSE(renderer.Save({&root, nullptr, nullptr}, "/no/such/folder/a.png", error));
    EXPECT_NE(error.find("cannot write /no/such/folder/a.png"), std::string::npos) << error;
}

} // namespace
