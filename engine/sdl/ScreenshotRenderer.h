#pragma once

#include "engine/sdl/ViewDrawer.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

// Draws view trees into a surface with SDL's software renderer and saves them as PNG: needs
// no display and no video subsystem, and shares the window's drawing code.
class ScreenshotRenderer {
  public:
    ScreenshotRenderer(PictureCache& pictures, TextRenderer& text, int width = 1080,
                       int height = 1920);
    ~ScreenshotRenderer();
    ScreenshotRenderer(const ScreenshotRenderer&) = delete;
    ScreenshotRenderer& operator=(const ScreenshotRenderer&) = delete;

    // False with a reason in error when the PNG cannot be made or written.
    bool Save(const ViewDrawer::Frame& frame, const std::string& file, std::string& error);

  private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ViewDrawer> drawer;
};
