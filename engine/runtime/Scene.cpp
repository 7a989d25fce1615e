#include "engine/runtime/Scene.h"

#include <utility>

Scene::Scene(std::string name, Engine& engine, Scheduler& scheduler)
    : name_(std::move(name)), engine_(engine), scheduler_(scheduler),
      root_(std::make_unique<View>(name_)) {}

// Components first: their destructors may still look at the views they drove.
Scene::~Scene() {
    components_.DestroyAll();
}
