// The browser's program: the game on the page (WebGame), and the calls the page's script
// makes of it (shell.js: the menu's export and import of the save, and the browser test).

#include "app/web/WebGame.h"
#include "game/content/ContentError.h"

#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

EM_JS(void, StartFailed, (const char* message), { Module.failed(UTF8ToString(message)); });

std::unique_ptr<WebGame> game;
std::string answer; // what the last exported call returned, kept until the next

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* eraforge_export() {
    return Answer(game ? game->Export() : "{}");
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_import(const char* json) {
    return Answer(game ? game->Import(json)
                       : R"({"error": "The game has not started.", "restart": false})");
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_view(const char* path) {
    return Answer(game ? game->Describe(path) : "{\"found\":false}");
}
// For the page's menu.
EMSCRIPTEN_KEEPALIVE const char* eraforge_version() {
    return ERAFORGE_VERSION;
}
EMSCRIPTEN_KEEPALIVE const char* eraforge_frame_times(int reset) {
    if (!game) {
        return Answer("{}");
    }
    Answer(game->FrameTimes());
    if (reset != 0) {
        game->ResetFrameTimes();
    }
    return answer.c_str();
}
}

int main() {
    try {
        game = std::make_unique<WebGame>();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "eraforge: %s\n", e.what());
        StartFailed(e.what());
        return 2;
    }
    game->Run();
    return 0;
}
