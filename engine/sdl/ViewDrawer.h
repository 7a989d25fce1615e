#pragma once

#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/DrawCommand.h"
#include "engine/ui/LabelCache.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/ViewPainter.h"

#include <SDL.h>
#include <map>
#include <string>
#include <vector>

// Carries out the painter's commands in one SDL renderer. Textures of pictures and texts belong
// to the renderer, so each renderer (window, screenshot) has its own drawer; a text texture not
// shown for a while is let go, since labels that count change every frame.
class ViewDrawer : private TextMeasure {
  public:
    using Frame = ViewPainter::Frame;
    using Target = ViewPainter::Target;

    ViewDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text);
    ~ViewDrawer() override;
    ViewDrawer(const ViewDrawer&) = delete;
    ViewDrawer& operator=(const ViewDrawer&) = delete;

    // Draws the whole frame over the target.
    void Draw(const Frame& frame, const Target& target);
    // Draws only what changed since the last call into a target that kept its pixels (all of
    // it the first time); false when nothing changed, and then nothing was drawn.
    bool DrawChanges(const Frame& frame, const Target& target);
    // The next DrawChanges draws everything (the target lost its pixels).
    void Invalidate() { painter_.Invalidate(); }
    const ViewPainter& painter() const { return painter_; }

  private:
    Size Measure(const TextLabel& label) override;
    Rect Uncut(Rect area, const std::vector<DrawCommand>& commands) const;
    void Run(const std::vector<DrawCommand>& commands, const std::vector<Rect>& damage);
    void RunOne(const DrawCommand& command);
    void DrawFill(const DrawCommand& command);
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const DrawCommand& command);
    void DrawRadial(SDL_Texture* texture, const DrawCommand& command);
    SDL_Texture* Picture(const std::string& name);
    SDL_Texture* Upload(SDL_Surface* surface);

    SDL_Renderer* renderer;
    bool clipsExactly;
    PictureCache& pictures;
    TextRenderer& textRenderer;
    ViewPainter painter_;
    SDL_Texture* white = nullptr;
    std::map<std::string, SDL_Texture*> pictureTextures;
    LabelCache<SDL_Texture*> texts;
};
