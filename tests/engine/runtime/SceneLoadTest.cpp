/*
 * Checks immediate and asynchronous scene loads, components that persist across a change, and the
 * work that a change ends. An asynchronous load prepares one step per frame, waits until
 * activation is allowed and then replaces the active scene. The old scene is taken down before the
 * builder of the new one runs, leaving only persistent components. The fixture's journal records
 * the order of all this.
 */
#include "Recorder.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::FloatEq;
using ::testing::Pointwise;
using Journal = std::vector<std::string>;

// Survives scene changes, and removes a later copy of itself, as the game's services do.
class Service : public Recorder {
  public:
    // Shared by all tests in the process, so it has to be null again once the surviving service is
    // gone, or the next test would start with a dangling pointer.
    static inline Service* instance = nullptr;

    explicit Service(Journal& journal) : Recorder(journal, "service") {}
    ~Service() override {
        // A rejected copy is destroyed as well, and must not clear the pointer to the survivor.
        if (instance == this) {
            instance = nullptr;
        }
    }

  protected:
    void Awake() override {
        Note("Awake");
        // An instance already marked destroyed does not count, even while its object still exists,
        // so a new one can take its place.
        if (instance != nullptr && !instance->destroyed()) {
            // Destroying itself within Awake means that the copy gets no OnEnable, Start or
            // Update.
            Destroy();
            return;
        }
        instance = this;
        DontDestroyOnSceneChange();
    }
};

struct SceneLoadTest : ::testing::Test {
    // Declared before the engine and so destroyed after it, because components still write here
    // while the engine goes.
    Journal journal;
    Engine engine;
    int prepareSteps = 0;

    void SetUp() override {
        engine.scenes().Register("Loading", [this](Scene& scene) {
            scene.root().CreateChild("logo");
            scene.Add<Service>(journal);
            scene.Add<Recorder>(journal, "loading");
        });
        engine.scenes().Register(
            "Main",
            [this](Scene& scene) {
                // The old scene is gone by now: its views and components alike.
                journal.push_back(engine.root() == &scene.root() ? "main root" : "old root");
                scene.Add<Service>(journal);
                scene.Add<Recorder>(journal, "main");
            },
            [this](int step) {
                prepareSteps = step + 1;
                // Steps count from 0: step 0 reports 0.25, and step 3 reports 1, which ends the
                // preparation.
                return static_cast<float>(step + 1) / 4.0f;
            });
    }

    // Hands over the entries so far and leaves the journal empty, so the next call returns only
    // what happened since.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(SceneLoadTest, AsyncLoadReportsPreparationThenWaitsAtPointNineUntilAllowed) {
    engine.scenes().LoadScene("Loading");
    auto operation = engine.scenes().LoadSceneAsync("Main");
    ASSERT_NE(operation, nullptr);
    operation->allowSceneActivation = false;

    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.1f);
        seen.push_back(operation->progress());
    }
    // Preparation fills the first 0.9 of the progress: 0.25 * 0.9 = 0.225 after the first step,
    // then 0.9 after the fourth, where it holds for the two remaining frames.
    EXPECT_THAT(seen, Pointwise(FloatEq(), {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(prepareSteps, 4);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Loading");

    operation->allowSceneActivation = true;
    Take();
    engine.Frame(0.1f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Main");
    // The old scene still gets its Update in the frame that replaces it. The first service entry
    // is the survivor's; the later Awake and Destroyed belong to the copy made by Main, which goes
    // within the same frame.
    EXPECT_EQ(Take(), (Journal{"service:Update", "loading:Update", "loading:OnDisable",
                               "loading:Destroyed", "main root", "service:Awake", "main:Awake",
                               "main:OnEnable", "service:Destroyed"}));
}

TEST_F(SceneLoadTest, PersistentComponentKeepsRunningAndItsLaterCopyGoesUnstarted) {
    engine.scenes().LoadScene("Loading");
    Service* first = Service::instance;
    engine.Frame(0.1f);
    engine.scenes().LoadScene("Main");
    // Drops the entries written while Main was being built, including the Awake of the rejected
    // copy.
    Take();
    engine.Frame(0.1f);
    EXPECT_EQ(Service::instance, first);
    // The copy made by Main got no Start or Update, and went at the end of the frame.
    EXPECT_EQ(Take(),
              (Journal{"main:Start", "service:Update", "main:Update", "service:Destroyed"}));
    // Only the component persists; the views of its first scene are gone.
    EXPECT_EQ(engine.root()->Find("logo"), nullptr);
}

TEST_F(SceneLoadTest, ImmediateLoadWaitsForTheEndOfTheFrameAndDropsAPendingAsyncLoad) {
    engine.scenes().LoadScene("Loading");
    engine.Frame(0.1f);
    auto operation = engine.scenes().LoadSceneAsync("Main");
    operation->allowSceneActivation = false;
    engine.scenes().Register("Other", [](Scene&) {});
    // Asked from inside a frame, as a button or timer would.
    engine.scheduler().After(0.0, [this] { engine.scenes().LoadScene("Other"); });
    engine.Frame(0.1f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Other");
    // The immediate load has dropped this operation, so allowing it now changes nothing and it
    // never reports done.
    operation->allowSceneActivation = true;
    engine.Frame(0.1f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Other");
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndIgnored) {
    std::vector<std::string> errors;
    const Subscription logged = engine.log().messageReceived.Subscribe(
        [&errors](const std::string& text, const std::string&, LogType) {
            errors.push_back(text);
        });
    engine.scenes().LoadScene("Loading");
    engine.scenes().LoadScene("Nowhere");
    // An unknown name gives null here, so the result must be checked before use. Both kinds of
    // load log the same error and leave the active scene in place.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Loading");
    EXPECT_EQ(errors,
              (std::vector<std::string>{"no scene named Nowhere", "no scene named Nowhere"}));
}

TEST_F(SceneLoadTest, ASceneChangeEndsTweensAndTheOldComponentsTimers) {
    engine.scenes().LoadScene("Loading");
    // Index 1 is the plain recorder. Index 0 is the service, which survives the change and so
    // could not show that timers end with their component.
    Component* loading = engine.scenes().activeScene()->components().at(1);
    View& logo = *engine.root()->Find("logo");
    int fired = 0;
    engine.tweens().Scale(logo, {2, 2}, 1.0f).OnComplete([&fired] { ++fired; });
    // Has no target view, so it cannot end merely because its view is gone; the scene change
    // itself must end it.
    engine.tweens().Value(nullptr, 0, 1, 0.0f).SetDelay(0.5f).OnComplete([&fired] { ++fired; });
    loading->InvokeRepeating([&fired] { ++fired; }, 0.0, 0.1);
    engine.scenes().LoadScene("Main");
    for (int i = 0; i < 20; ++i) {
        // Twenty frames make 2 s, longer than each tween and many periods of the timer, so
        // anything left alive would have fired.
        engine.Frame(0.1f);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine.tweens().count(), 0);
    EXPECT_EQ(engine.scheduler().count(), 0);
}

} // namespace
