#pragma once

#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewLayout.h"

#include <SDL.h>
#include <map>
#include <string>
#include <vector>

class View;
struct Image;
struct Particles;

// Where the reference screen lands in the renderer's pixels: pixel = offset + scale * point.
struct Viewport {
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    // The largest 1080x1920 box centred in a target of this size; the rest is letterbox.
    static Viewport Fit(int width, int height);
    SDL_FRect ToPixels(const Rect& r) const {
        return {x + r.x * scale, y + r.y * scale, r.width * scale, r.height * scale};
    }
};

// Draws a view tree into one SDL renderer. Textures of pictures and texts belong to the
// renderer, so each renderer (window, screenshot) has its own drawer; text textures not used
// for a while are let go, since labels that count change every frame.
class ViewDrawer {
  public:
    // A line of the immediate debug overlay, in reference pixels.
    struct Label {
        Rect rect;
        std::string text;
        float size = 32.0f;
        Color color;
    };

    ViewDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text);
    ~ViewDrawer();
    ViewDrawer(const ViewDrawer&) = delete;
    ViewDrawer& operator=(const ViewDrawer&) = delete;

    // Clears the target, draws the tree and the labels over it; dt moves particles on.
    void Draw(const View* root, const std::vector<Label>& labels, const Viewport& viewport,
              float dt);

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    struct Particle {
        float x, y, vx, vy, age, life, size;
        std::size_t frame;
    };
    struct Emitter {
        int playsSeen = 0;
        std::vector<Particle> particles;
        long lastUsed = 0;
    };

    void DrawShown(const ShownView& shown);
    void DrawImage(const ShownView& shown, const Image& image);
    void DrawRadial(SDL_Texture* texture, const ShownView& shown, const Image& image,
                    SDL_Color tint);
    void DrawText(const ShownView& shown, const std::string& text, float size, Color color,
                  TextAlignment alignment);
    void DrawParticles(const ShownView& shown, const Particles& particles);
    SDL_Texture* Picture(const std::string& name);
    const TextTexture* TextFor(const std::string& text, const TextRenderer::Style& style);
    void Forget();

    SDL_Renderer* renderer;
    PictureCache& pictures;
    TextRenderer& textRenderer;
    Viewport viewport;
    float dt = 0.0f;
    long frame = 0;
    std::uint32_t randomState = 12345;
    std::map<std::string, SDL_Texture*> pictureTextures;
    std::map<std::string, TextTexture> textTextures;
    std::map<const View*, Emitter> emitters;
};
