// The floor the window's figures are measured against: a bare SDL window of the game's size with
// the game's fonts, one label drawn, that then only waits for events. Prints the time of its
// first presented frame as the game's window does ("first frame at NS", realtime nanoseconds).
#include "engine/sdl/Graphics.h"

#include <SDL.h>
#include <cstdio>
#include <ctime>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    TextRenderer text(Graphics::FontPath, Graphics::BoldFontPath, Graphics::EmojiPath);
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    TextRenderer::Style style;
    style.pixelSize = 40;
    SDL_Surface* label = text.Render("Eraforge 1.25K \xF0\x9F\x92\x8E", style);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, label);
    const SDL_Rect at{40, 40, label->w, label->h};
    SDL_FreeSurface(label);
    bool first = true;
    for (SDL_Event event;;) {
        SDL_SetRenderDrawColor(renderer, 22, 26, 36, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_RenderPresent(renderer);
        if (first) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "first frame at %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            first = false;
        }
        if (SDL_WaitEvent(&event) == 0 || event.type == SDL_QUIT) {
            break;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
