#pragma once

#include "app/Session.h"
#include "engine/ui/Viewport.h"
#include "engine/web/WebAudioOutput.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebViewDrawer.h"

#include <string>
#include <vector>

// The game in a browser page: the same session as the desktop window on the save folder
// /save (kept in the browser's storage by shell.js), drawn on the page's canvas, with what the
// page's menu and the browser test ask of it. Answers are JSON.
class WebGame {
  public:
    static constexpr const char* SaveFolder = "/save";

    WebGame();

    // Starts the frames; the browser calls them from then on.
    void Run() { page.Run(); }

    // The save folder as the JSON of `eraforge save export`.
    std::string Export() const;
    // All or nothing: a save that does not read changes nothing. Else the game quits as the
    // player would, the imported keys replace its own, and the page is to start again on them
    // (also when they could not be written: the game has quit, its own save is whole).
    // {"error": "" or why not, "restart": whether the page must start again}.
    std::string Import(const std::string& text);
    // The view at a path as the test sees it: found, active, text and rect in canvas pixels.
    std::string Describe(const std::string& path);
    // Script time of the last frames (the game's frame and drawing it), in milliseconds:
    // frames, mean, median, p95, max; and total, the frames run since the last reset.
    std::string FrameTimes() const;
    void ResetFrameTimes() {
        times.clear();
        framesRun = 0;
    }

  private:
    WebPage::Handlers HandlersOf();
    void Frame(float dt);

    Session session;
    WebViewDrawer drawer;
    WebAudioOutput audio;
    WebPage page;
    Viewport shown;
    std::vector<double> times;
    long framesRun = 0;
    std::string drawnScene;
};
