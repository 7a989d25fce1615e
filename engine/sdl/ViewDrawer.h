#pragma once

#include "engine/audio/ParticleBursts.h"
#include "engine/device/DebugText.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/Viewport.h"

#include <SDL.h>
#include <map>
#include <string>
#include <vector>

class View;
struct Image;

// Draws a view tree into one SDL renderer. Textures of pictures and texts belong to the
// renderer, so each renderer (window, screenshot) has its own drawer; text textures not used
// for a while are let go, since labels that count change every frame.
class ViewDrawer {
  public:
    ViewDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text);
    ~ViewDrawer();
    ViewDrawer(const ViewDrawer&) = delete;
    ViewDrawer& operator=(const ViewDrawer&) = delete;

    // What one frame shows: the scene's tree, its particle bursts, the debug labels over all.
    struct Frame {
        const View* root = nullptr;
        const ParticleBursts* particles = nullptr;
        const DebugText* debugText = nullptr; // rects in reference pixels, like the views
    };

    // Clears the target and draws the frame.
    void Draw(const Frame& frame, const Viewport& viewport);

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    void DrawShown(const ShownView& shown, const ParticleBursts* particles);
    void DrawImage(const ShownView& shown, const Image& image);
    void DrawRadial(SDL_Texture* texture, const ShownView& shown, const Image& image,
                    SDL_Color tint);
    void DrawText(const ShownView& shown, const std::string& text, float size, Color color,
                  TextAlignment alignment);
    void DrawParticles(const ShownView& shown, const ParticleBursts& bursts);
    SDL_Texture* Picture(const std::string& name);
    const TextTexture* TextFor(const std::string& text, const TextRenderer::Style& style);
    void Forget();

    SDL_Renderer* renderer;
    PictureCache& pictures;
    TextRenderer& textRenderer;
    Viewport viewport;
    long frame = 0;
    std::map<std::string, SDL_Texture*> pictureTextures;
    std::map<std::string, TextTexture> textTextures;
};
