/*
 * Bridges browser events to the game's handlers. The exported C functions pass each event to the
 * one live WebPage, which drops it unless the loop is running and turns pointer pixels into
 * reference points through the viewport last set. Frame measures the time between animation frames
 * and hands it on while the page is visible.
 */
#include "engine/web/WebPage.h"

#include <algorithm>
#include <emscripten.h>

namespace {

constexpr double MaxFrameTime = 0.1; // a stalled frame must not make the game leap ahead

WebPage* page = nullptr;

} // namespace

extern "C" {
void eraforge_page_listen();

EMSCRIPTEN_KEEPALIVE void eraforge_page_pointer(int kind, float x, float y) {
    if (page != nullptr) {
        page->Pointer(kind, {x, y});
    }
}
EMSCRIPTEN_KEEPALIVE void eraforge_page_wheel(float x, float y, float notches) {
    if (page != nullptr) {
        page->Wheel({x, y}, notches);
    }
}
EMSCRIPTEN_KEEPALIVE void eraforge_page_key(const char* name) {
    if (page != nullptr) {
        page->Key(name);
    }
}
EMSCRIPTEN_KEEPALIVE void eraforge_page_visible(int visible) {
    if (page != nullptr) {
        page->Visible(visible != 0);
    }
}
EMSCRIPTEN_KEEPALIVE void eraforge_page_quit() {
    if (page != nullptr) {
        page->Quit();
    }
}
}

WebPage::WebPage(Handlers handlers) : handlers(std::move(handlers)) {
    // Set before listening starts, so that an event finds its page.
    page = this;
    eraforge_page_listen();
}

WebPage::~WebPage() {
    Stop();
    page = nullptr;
}

void WebPage::Run() {
    running = true;
    last = emscripten_get_now();
    // A rate of 0 follows the browser's animation frames; the last 0 lets Run return.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebPage*>(self)->Frame(); }, this, 0,
                                 0);
}

void WebPage::Stop() {
    if (running) {
        emscripten_cancel_main_loop();
        running = false;
    }
}

void WebPage::Frame() {
    const double now = emscripten_get_now();
    const double dt = std::min(MaxFrameTime, (now - last) / 1000.0);
    // Moves on even while away, so skipped frames add nothing to the next dt.
    last = now;
    if (!away_) {
        handlers.frame(static_cast<float>(dt));
    }
}

void WebPage::Pointer(int kind, Vec2 pixel) {
    if (!running) {
        return;
    }
    const Vec2 at = viewport.ToReference(pixel);
    (kind == 0 ? handlers.press : kind == 1 ? handlers.move : handlers.release)(at);
}

void WebPage::Wheel(Vec2 pixel, float notches) {
    if (running && notches != 0.0f) {
        handlers.wheel(viewport.ToReference(pixel), notches * WheelStep);
    }
}

void WebPage::Key(const std::string& name) {
    if (running && !name.empty()) {
        handlers.keyUp(name);
    }
}

void WebPage::Visible(bool visible) {
    // Equal flags mean a change, since one says shown and the other hidden; a repeated event is
    // dropped.
    if (running && visible == away_) {
        away_ = !visible;
        handlers.background(away_);
    }
}

void WebPage::Quit() {
    if (running) {
        // Stopping first clears running, so a second quit event does nothing.
        Stop();
        handlers.quit();
    }
}
