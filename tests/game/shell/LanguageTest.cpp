#include "game/shell/Language.h"

#include "engine/ui/Image.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

constexpr Color Green{98, 255, 114, 255};
constexpr Color White{255, 255, 255, 255};

class LanguageTest : public ::testing::Test {
  protected:
    MainSceneRun run;
    Language& language = *Language::instance;
    int changes = 0;

    void SetUp() override {
        language.OnLanguageChange.Subscribe([this] { ++changes; });
        EXPECT_TRUE(run.Tap("OpenSettings").clicked);
        EXPECT_TRUE(run.Tap("Language/Open").clicked);
        EXPECT_TRUE(run.Get("languagePanel").activeSelf());
    }
    std::vector<bool> GreenBackgrounds() {
        std::vector<bool> green;
        for (int i = 0; i < 8; ++i) {
            green.push_back(run.Get("backgrounds/" + std::to_string(i)).image->color == Green);
        }
        return green;
    }
};

TEST_F(LanguageTest, ANewLanguageIsSavedBeforeItsEventAndTranslatesTheScreens) {
    bool savedFirst = false;
    language.OnLanguageChange.Subscribe(
        [&] { savedFirst = run.ReadSaved<int>("selectedLanguage") == 3; });
    EXPECT_TRUE(run.Tap("backgrounds/3").clicked);

    EXPECT_TRUE(savedFirst);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(run.engine().localization().language(), "French");
    EXPECT_EQ(run.TextOf("settings/SettingsLabel"), "Paramètres");
    EXPECT_EQ(run.TextOf("TakeOffline/caption"), "Récupérer");
    EXPECT_EQ(run.TextOf("boostsBuyButtons/0/text"), "Toutes les mines produisent x2");
    EXPECT_EQ(run.TextOf("mineContainer/0/mineName"), "Carrière de pierre");
    EXPECT_EQ(GreenBackgrounds(), (std::vector<bool>{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(run.Get("backgrounds/0").image->color, White);

    EXPECT_TRUE(run.Tap("languagePanel/Close").clicked);
    EXPECT_FALSE(run.Get("languagePanel").activeSelf());

    run.Restart(); // the screens open in the saved language
    EXPECT_EQ(Language::instance->selectedLanguage(), 3);
    EXPECT_EQ(run.TextOf("settings/SettingsLabel"), "Paramètres");
    EXPECT_EQ(run.TextOf("mineContainer/0/mineName"), "Carrière de pierre");
}

TEST_F(LanguageTest, TheSameLanguageAgainWritesNothingButStillSetsAndTints) {
    std::filesystem::remove(run.SaveFile("selectedLanguage"));
    run.engine().localization().SetLanguage("German");
    EXPECT_TRUE(run.Tap("backgrounds/0").clicked);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(run.Saved("selectedLanguage"));
    EXPECT_EQ(run.engine().localization().language(), "English");
    EXPECT_EQ(GreenBackgrounds(), (std::vector<bool>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LanguageNamesTest, IndexesWithoutALanguageOfTheirOwnGiveEnglish) {
    const struct {
        int index;
        const char* language;
    } cases[] = {{0, "English"}, {1, "Turkish"}, {2, "German"},  {3, "French"},   {4, "Spanish"},
                 {5, "Dutch"},   {6, "Italian"}, {7, "English"}, {-1, "English"}, {42, "English"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Language::LocalizationLanguage(c.index), c.language) << c.index;
    }
}

TEST(LanguagePickTest, ContentTextsFallBackToTheFirstEntry) {
    const std::vector<std::string> texts{"Quarry", "Ocak", "Steinbruch"};
    EXPECT_EQ(Language::Pick(texts, 2), "Steinbruch");
    EXPECT_EQ(Language::Pick(texts, 7), "Quarry");
    EXPECT_EQ(Language::Pick(texts, -1), "Quarry");
    EXPECT_EQ(Language::Pick({}, 0), "");
}

} // namespace
