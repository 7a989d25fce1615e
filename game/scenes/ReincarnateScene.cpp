/*
 * Lays out a background, a badge and a loading bar, then hands the bar and the next scene's name
 * to ReincarnationLoading, the component that takes over from there. The views are made first
 * because that component receives the bar by reference.
 */
#include "game/scenes/ReincarnateScene.h"

#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "game/shell/MyLog.h"
#include "game/shell/ReincarnationLoading.h"

namespace {

constexpr const char* Badge = "reincarnateBadge";

View& Place(View& parent, const char* name, Vec2 anchor, Vec2 size) {
    return parent.CreateChild(name).SetAnchor(anchor).SetSize(size);
}

void Picture(View& view, const char* picture) {
    Image& image = view.AddImage();
    image.picture = picture;
    image.raycastTarget = false;
}

} // namespace

void ReincarnateScene::Build(Scene& scene, const SceneSettings& settings, const char* mainScene) {
    scene.Add<MyLog>().SetEnabled(settings.debugLog);

    View& root = scene.root();
    Picture(root.CreateChild("background"), "loadingBackground");
    Picture(Place(root, "badge", {0.5f, 0.6f}, {480.0f, 480.0f}), Badge);

    View& bar = Place(root, "loading", {0.5f, 0.3f}, {820.0f, 64.0f});
    // The fill is the bar's own image and starts empty; the frame is a child, so it draws over the
    // fill.
    Image& fill = bar.AddImage();
    fill.picture = "loadingFill";
    fill.fillAmount = 0.0f;
    Picture(bar.CreateChild("frame"), "loadingFrame");

    scene.Add<ReincarnationLoading>(bar, mainScene);
}
