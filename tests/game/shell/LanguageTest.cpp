/*
 * Changes the language through the settings of a running main scene and checks the saved index,
 * the change event, the translated texts and the green mark on the chosen button. The fixture
 * opens the language panel and starts counting change events before each test, so a test can tap a
 * numbered background straight away. The last tests need no scene: they check how an index becomes
 * a language name, how content texts fall back and how a device's language code becomes an index.
 */
#include "game/shell/Language.h"

#include "engine/device/DeviceInfo.h"
#include "engine/ui/Image.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::GameContent;
using support::MainSceneRun;

constexpr Color Green{98, 255, 114, 255};
constexpr Color White{255, 255, 255, 255};

class LanguageTest : public ::testing::Test {
  protected:
    // The order of these members matters. The scene is built first because the next line
    // dereferences Language::instance, and `changed` is destroyed before the counter its handler
    // writes to and before the scene.
    MainSceneRun run;
    Language& language = *Language::instance;
    int changes = 0;
    Subscription changed;

    void SetUp() override {
        changed = language.OnLanguageChange.Subscribe([this] { ++changes; });
        EXPECT_TRUE(run.Tap("OpenSettings").clicked);
        EXPECT_TRUE(run.Tap("Language/Open").clicked);
        EXPECT_TRUE(run.Get("languagePanel").activeSelf());
    }
    // One flag per button in index order. Comparing the whole row also catches an old button that
    // stayed green next to the new one.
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
    // Reads the save from inside the event, so the flag becomes true only if index 3 was already
    // written when the listeners ran.
    const Subscription saved = language.OnLanguageChange.Subscribe(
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
    // Goes through the instance again, since the fixture's reference was bound before the restart.
    EXPECT_EQ(Language::instance->selectedLanguage(), 3);
    EXPECT_EQ(run.TextOf("settings/SettingsLabel"), "Paramètres");
    EXPECT_EQ(run.TextOf("mineContainer/0/mineName"), "Carrière de pierre");
}

TEST_F(LanguageTest, TheSameLanguageAgainWritesNothingButStillSetsAndTints) {
    // With the file removed, any write during the tap would bring it back, so its absence
    // afterwards shows that nothing was saved.
    std::filesystem::remove(run.SaveFile("selectedLanguage"));
    // Moves the localization away from the selected index 0 without telling Language. Finding
    // English after the tap then proves that the tap set it, although the selection did not
    // change.
    run.engine().localization().SetLanguage("German");
    EXPECT_TRUE(run.Tap("backgrounds/0").clicked);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(run.Saved("selectedLanguage"));
    EXPECT_EQ(run.engine().localization().language(), "English");
    EXPECT_EQ(GreenBackgrounds(), (std::vector<bool>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LanguageTest, FixedCaptionsOfEveryScreenFollowTheLanguage) {
    const struct {
        const char* path;
        const char* english;
        const char* turkish;
    } cases[] = {
        {"mineContainer/0/levelCaption", "LVL", "SV."},
        {"mineContainer/0/clickCaption", "TAP", "DOKUNUŞ"},
        {"mineContainer/0/autoCaption", "AUTO /s", "OTO /sn"},
        {"mineContainer/1/mineLock/needText", "Opens when the Stone Quarry reaches level 15",
         "Taş Ocağı seviye 15 olunca açılır"},
        // Every copy of the item card, hidden ages' too.
        {"ageContents/0/0/upgradeCaption", "UPGRADE", "GELİŞTİR"},
        {"ageContents/1/0/upgradeCaption", "UPGRADE", "GELİŞTİR"},
        {"boostsBuyButtons/0/caption", "Buy", "Satın al"},
        {"settings/SoundLabel", "Sound", "Ses"},
        {"DoubleOffline/caption", "Double", "İki Katı"},
        // The item's own level keeps its one spelling.
        {"ageContents/0/0/levelText", "LVL.0", "LVL.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run.TextOf(c.path), c.english) << c.path;
    }
    EXPECT_TRUE(run.Tap("backgrounds/1").clicked);
    for (const auto& c : cases) {
        EXPECT_EQ(run.TextOf(c.path), c.turkish) << c.path;
    }
    // Going back checks that a caption can also be replaced when it is already translated, not
    // just from its first English text.
    EXPECT_TRUE(run.Tap("backgrounds/0").clicked);
    for (const auto& c : cases) {
        EXPECT_EQ(run.TextOf(c.path), c.english) << c.path;
    }
}

TEST_F(LanguageTest, TheSavedLanguageIsMarkedFromTheStart) {
    EXPECT_EQ(GreenBackgrounds(), (std::vector<bool>{1, 0, 0, 0, 0, 0, 0, 0}));
    // Portuguese has no screen texts of its own: English screens, yet its own button marked.
    for (const int saved : {4, 7}) {
        EXPECT_TRUE(run.Tap("backgrounds/" + std::to_string(saved)).clicked);
        run.Restart();
        std::vector<bool> expected(8, false);
        expected[static_cast<std::size_t>(saved)] = true;
        EXPECT_EQ(GreenBackgrounds(), expected) << saved;
        EXPECT_EQ(run.engine().localization().language(),
                  GameContent().texts.LocalizationLanguage(saved));
        // The restart begins a new scene, so the panels opened in SetUp have to be opened again
        // before the next pass can tap a background.
        EXPECT_TRUE(run.Tap("OpenSettings").clicked);
        EXPECT_TRUE(run.Tap("Language/Open").clicked);
    }
}

// Index 7 has a button but no screen texts, while -1 and 42 lie outside the list. All three must
// give a usable language, so an odd saved index does not leave the screens without one.
TEST(LanguageNamesTest, IndexesWithoutALanguageOfTheirOwnGiveEnglish) {
    const struct {
        int index;
        const char* language;
    } cases[] = {{0, "English"}, {1, "Turkish"}, {2, "German"},  {3, "French"},   {4, "Spanish"},
                 {5, "Dutch"},   {6, "Italian"}, {7, "English"}, {-1, "English"}, {42, "English"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameContent().texts.LocalizationLanguage(c.index), c.language) << c.index;
    }
}

// With three texts the last valid index is 2, so 7 and -1 both fall back to entry 0. The empty
// list has no entry 0 either, so the fallback itself would be out of range there.
TEST(LanguagePickTest, ContentTextsFallBackToTheFirstEntry) {
    const std::vector<std::string> texts{"Quarry", "Ocak", "Steinbruch"};
    EXPECT_EQ(Language::Pick(texts, 2), "Steinbruch");
    EXPECT_EQ(Language::Pick(texts, 7), "Quarry");
    EXPECT_EQ(Language::Pick(texts, -1), "Quarry");
    EXPECT_EQ(Language::Pick({}, 0), "");
}

} // namespace

// A code is turned into a device language first and then matched against `codes`, where its place
// is the answer: "nl" is the sixth entry and gives 5. "ja" is not in the list and gives 0, the
// same as "en".
TEST(LanguageIndex, DeviceLanguageMapsToItsIndexAndAnyOtherToTheFirst) {
    const std::vector<std::string> codes = {"en", "tr", "de", "fr", "es", "nl", "it", "pt"};
    const std::pair<const char*, int> cases[] = {{"tr", 1}, {"de", 2}, {"fr", 3}, {"es", 4},
                                                 {"nl", 5}, {"it", 6}, {"pt", 7}, {"en", 0},
                                                 {"ja", 0}, {"", 0}};
    for (const auto& [code, index] : cases) {
        EXPECT_EQ(Language::DeviceLanguage(DeviceInfo::LanguageOfCode(code), codes), index) << code;
    }
}
