#pragma once

#include "game/scenes/SceneSettings.h"

#include <memory>

struct Content;
class Scene;
class SceneManager;

// The main scene, where all game logic lives. Its builder makes the view tree, then creates the
// components in the order they rely on, each handed what it uses: the save store; the
// services producers use while they are created (sound registry, buy-amount selector, gold
// bank, multipliers, popup manager); the mines, made but not yet created; the age manager with
// the age items; the game controller, which registers and listens to every producer; then the
// mines join the scene. Everything else only needs the save store at creation and comes after.
// Content is loaded once per run, before the first scene.
class MainScene {
  public:
    static constexpr const char* Name = "MainScene";

    // The registration keeps the content alive for every later load of the scene.
    static void Register(SceneManager& scenes, std::shared_ptr<const Content> content,
                         const SceneSettings& settings);
    static void Build(Scene& scene, const Content& content, const SceneSettings& settings);
};
