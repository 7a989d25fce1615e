/*
 * Builds the views of the loading scene and hands them to one Loading component that works on
 * them. Build makes the views first through Place, Picture and Label, then gives Loading pointers
 * to them, the timings and a tune made in code. The scene takes ownership of the component last,
 * once its fields are filled in.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/audio/Synth.h"
#include "engine/runtime/Scene.h"
#include "game/scenes/MainScene.h"
#include "game/shell/Loading.h"
#include "game/shell/MyLog.h"

namespace {

const Color Gold{255, 204, 64, 255};

View& Place(View& parent, const char* name, Vec2 anchor, Vec2 size) {
    return parent.CreateChild(name).SetAnchor(anchor).SetSize(size);
}

Text& Label(View& view, const std::string& text, float size, Color color) {
    Text& label = view.AddText();
    label.text = text;
    label.size = size;
    label.color = color;
    return label;
}

void Picture(View& view, const char* picture) {
    Image& image = view.AddImage();
    image.picture = picture;
    // Pictures must not catch presses meant for views behind them.
    image.raycastTarget = false;
}

// A rising arpeggio that rings out as the first piece appears.
std::shared_ptr<const AudioClip> IntroClip() {
    return std::make_shared<const AudioClip>(Synth::Tune("intro",
                                                         {{Synth::NoteFrequency("C5"), 0.12f},
                                                          {Synth::NoteFrequency("E5"), 0.12f},
                                                          {Synth::NoteFrequency("G5"), 0.12f},
                                                          {Synth::NoteFrequency("C6"), 0.5f}},
                                                         Synth::Wave::Triangle, 0.5f));
}

} // namespace

void LoadingScene::Build(Scene& scene, const SceneSettings& settings) {
    scene.Add<MyLog>().SetEnabled(settings.debugLog);

    View& root = scene.root();
    Picture(root.CreateChild("background"), "loadingBackground");

    View& human = Place(root, "human", {0.5f, 0.66f}, {440.0f, 440.0f});
    Picture(human, "loadingHuman");
    View& ages = Place(root, "ages", {0.5f, 0.47f}, {1000.0f, 220.0f});
    Label(ages, "ERAFORGE", 170.0f, Gold);
    View& idle = Place(root, "idle", {0.5f, 0.37f}, {520.0f, 150.0f});
    Picture(idle, "loadingIdle");
    Label(idle.CreateChild("label"), "IDLE", 84.0f, {255, 255, 255, 255});

    View& bar = Place(root, "loading", {0.5f, 0.14f}, {820.0f, 64.0f});
    // Added directly and not through Picture, because the fill amount must be set to 0 for an
    // empty bar. The frame is a child of the bar, so it is drawn over the fill.
    Image& fill = bar.AddImage();
    fill.picture = "loadingFill";
    fill.fillAmount = 0.0f;
    Picture(bar.CreateChild("frame"), "loadingFrame");
    View& version = Place(root, "versionText", {0.5f, 0.05f}, {900.0f, 70.0f});
    // Empty for now; Loading receives this view as versionText.
    Label(version, "", 40.0f, {220, 214, 240, 255});

    // Filled in while still outside the scene, so that nothing Loading does on joining meets an
    // unset field. The view pointers do not own: the views belong to the scene's tree. The delays
    // and times add up to 2.0: 0.3 + 0.5 + 0.15 + 0.5 + 0.15 + 0.4.
    auto loading = std::make_unique<Loading>();
    loading->loading = &bar;
    loading->human = &human;
    loading->ages = &ages;
    loading->idle = &idle;
    loading->versionText = &version;
    loading->nextScene = MainScene::Name;
    loading->initalScale = 0.2f;
    loading->initalDelay = 0.3f;
    loading->humanAnimationTime = 0.5f;
    loading->delayAfterHuman = 0.15f;
    loading->agesAnimationTime = 0.5f;
    loading->delayAfterAges = 0.15f;
    loading->idleAnimationTime = 0.4f;
    loading->isLoadingFillActive = settings.loadingFillActive;
    loading->isTest = settings.loadingIsTest;
    loading->sound.clip = IntroClip();
    scene.Adopt(std::move(loading));
}
