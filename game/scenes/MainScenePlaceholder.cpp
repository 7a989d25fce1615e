/*
 * Fills a scene with a full background picture and one line of centred text; apart from the log
 * overlay, which settings.debugLog switches, it adds no component, so nothing here leads on to
 * another scene.
 */
#include "game/scenes/MainScenePlaceholder.h"

#include "engine/runtime/Scene.h"
#include "game/shell/MyLog.h"

void MainScenePlaceholder::Build(Scene& scene, const SceneSettings& settings) {
    scene.Add<MyLog>().SetEnabled(settings.debugLog);

    View& root = scene.root();
    Image& background = root.CreateChild("background").AddImage();
    background.picture = "loadingBackground";
    background.raycastTarget = false;
    View& label = root.CreateChild("placeholder").SetAnchor({0.5f, 0.5f}).SetSize({900.0f, 400.0f});
    Text& text = label.AddText();
    text.text = "The main scene comes next";
    text.size = 72.0f;
}
