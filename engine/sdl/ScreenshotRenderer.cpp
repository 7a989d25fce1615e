/*
 * Draws a frame into a surface in memory and writes that surface out as PNG. The constructor
 * reports no failure itself: it leaves the drawer null, and Save turns that into an error.
 */
#include "engine/sdl/ScreenshotRenderer.h"

#include <SDL_image.h>

ScreenshotRenderer::ScreenshotRenderer(PictureCache& pictures, TextRenderer& text, int width,
                                       int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer != nullptr) {
        drawer = std::make_unique<ViewDrawer>(renderer, pictures, text);
    }
}

ScreenshotRenderer::~ScreenshotRenderer() {
    // Users go before what they use: the drawer, then its renderer, then the surface drawn into.
    drawer.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
}

bool ScreenshotRenderer::Save(const ViewDrawer::Frame& frame, const std::string& file,
                              std::string& error) {
    if (drawer == nullptr) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    drawer->Draw(frame, ViewDrawer::Target::Fit(surface->w, surface->h));
    // SDL may batch drawing commands; the surface must hold their result before it is saved.
    SDL_RenderFlush(renderer);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}
