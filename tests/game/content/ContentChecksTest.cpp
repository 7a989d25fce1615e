/*
 * Breaks the rules for game content one at a time and checks the exact message that loading stops
 * with. Each test copies a small valid fixture into its own folder, changes it, loads it and
 * compares the fault, which names the file, the entry and the rule. The three main files are
 * edited as JSON in memory and written out just before loading, while the text files are edited on
 * disk. Most rules are rows of one table, and a new rule needs only a new row there.
 */
#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentReader.h"
#include "support/TwoOffers.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shared source of the copies. Tests change the copy in a ContentFolder and not this folder.
const fs::path Small = fs::path(ERAFORGE_FIXTURES_DIR) / "content" / "small";

// Throws if the file is missing or is not valid JSON, so a broken fixture fails the test here and
// is not taken for a content fault.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before a loader opens the file. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// A copy of the small fixture in a fresh folder, its files open to changes before loading.
class ContentFolder {
  public:
    // The process number keeps test processes that run at the same time apart, and the name
    // separates folders within one process.
    explicit ContentFolder(const std::string& name)
        : folder(fs::path(testing::TempDir()) /
                 ("content_" + std::to_string(::getpid()) + "_" + name)) {
        // An earlier process with the same number may have left a folder behind if it ended before
        // its destructor ran.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(Small, folder, fs::copy_options::recursive);
        game = ReadJson(folder / "game.json");
        pictures = ReadJson(folder / "pictures.json");
        progression = ReadJson(folder / "progression.json");
    }
    // The folder goes with the object, so pass a ContentFolder by reference: destroying a copy
    // would delete the files of the original.
    ~ContentFolder() { fs::remove_all(folder); }

    // Edits to the three JSON members take effect here, and whatever was written to those three
    // files on disk is replaced. Changes to other files, such as the texts, must be on disk before
    // this call and are left as they are.
    Content Load() {
        WriteText(folder / "game.json", game.dump());
        WriteText(folder / "pictures.json", pictures.dump());
        WriteText(folder / "progression.json", progression.dump());
        return ContentLoader::Load(folder.string());
    }
    // The message of the fault loading stops at, without the folder in front of it.
    std::string Fault() {
        // Only a ContentError is turned into a message. Any other exception leaves this method and
        // fails the test.
        try {
            Load();
        } catch (const ContentError& error) {
            // The prefix is cut only where the message starts with it, so a full path ending in
            // "/game.json: buyAmounts is empty" becomes "game.json: buyAmounts is empty". A
            // message without the prefix is returned whole.
            const std::string prefix = folder.lexically_normal().generic_string() + "/";
            std::string message = error.what();
            if (message.rfind(prefix, 0) == 0) {
                message.erase(0, prefix.size());
            }
            return message;
        }
        // Equals none of the expected messages, so a rule that is not enforced shows up as a
        // readable mismatch.
        return "loaded without a fault";
    }

    fs::path folder;
    json game;
    json pictures;
    json progression;
};

struct FaultCase {
    // Serves as both the test's name and part of its folder's name, so it must be unique and made
    // of letters, digits and underscores.
    const char* name;
    std::function<void(ContentFolder&)> change;
    // The whole message, compared for equality: a change of wording in the loader needs the same
    // change here.
    const char* message;
};

// GoogleTest finds this by argument type and uses it to print a failing case. Without it the
// struct would be shown as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class ContentFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ContentFault, StopsLoadingWithFileEntryAndRule) {
    ContentFolder content(GetParam().name);
    // Loading stops at the first fault, so a change that breaks several rules reports the one that
    // is checked first.
    GetParam().change(content);
    EXPECT_EQ(content.Fault(), GetParam().message);
}

// The entry has to exist in the fixture, which has mines 0 and 1. On a JSON array that can be
// changed, indexing past the end adds null entries instead of failing. The same goes for the
// helpers below.
json& Mine(ContentFolder& c, int i) {
    return c.game["mines"][static_cast<std::size_t>(i)];
}
// Counts through the whole list and not within an age: items 0 and 1 belong to age 0, and item 2
// opens the list of age 1.
json& Item(ContentFolder& c, int i) {
    return c.game["ageItemData"][static_cast<std::size_t>(i)];
}
json& Mission(ContentFolder& c, int level, int i) {
    return c.progression["missions"][static_cast<std::size_t>(level)]["datas"]
                        [static_cast<std::size_t>(i)];
}

// A mine boost at 0 and the age boost at 1, counted from the list; returns offer i.
json& Offer(ContentFolder& c, int i) {
    // The first call in a case puts in the two offers and drops the stored count, so that the
    // count comes from the list. Later calls find the list there and keep the edits already made
    // to it.
    if (!c.game.contains("offers")) {
        c.game["storeCounts"].erase("offerSize");
        c.game["offers"] = support::TwoOffers<json>();
    }
    return c.game["offers"][static_cast<std::size_t>(i)];
}

// The rules the game itself never checks: each breaks one of them on the small fixture.
const FaultCase faults[] = {
    // Values the game could not show or save.
    {"NegativeCost", [](ContentFolder& c) { Mine(c, 1)["baseClickCost"] = -5; },
     "game.json: mines[1].baseClickCost is negative"},
    {"ProductionTooLargeForAFloat",
     [](ContentFolder& c) { Mine(c, 0)["baseAutoProduction"] = 1e308; },
     "game.json: mines[0].baseAutoProduction is not a finite number (too large for the game to "
     "show)"},
    {"NegativeItemCost", [](ContentFolder& c) { Item(c, 1)["baseCostMines"][0] = -1; },
     "game.json: ageItemData[1].baseCostMines[0] is negative"},
    {"StoreCountPastWhatSavesHold",
     [](ContentFolder& c) { c.game["storeCounts"]["chestSize"] = 100000000; },
     "game.json: storeCounts.chestSize is 100000000, more than the 1000 the saves hold"},
    {"MineIndexNotItsPosition", [](ContentFolder& c) { Mine(c, 1)["index"] = 0; },
     "game.json: mines[1].index is 0, not its position 1"},
    {"LevelUpMultipliersEmpty",
     [](ContentFolder& c) { Mine(c, 1)["levelUpMultipliers"] = json::array(); },
     "game.json: mines[1].levelUpMultipliers is empty"},
    {"LevelUpMultiplierNotPositive",
     [](ContentFolder& c) {
         // The first entry is valid, so the message has to name entry 1. Several cases below put a
         // good value before the bad one in this way, to check the reported position.
         Mine(c, 0)["levelUpMultipliers"] = {10, 0};
     },
     "game.json: mines[0].levelUpMultipliers[1] is not positive"},
    {"LevelUpMultipliersNotAscending",
     [](ContentFolder& c) {
         // Equal values are refused too: each threshold must be strictly above the one before.
         Mine(c, 0)["levelUpMultipliers"] = {10, 10};
     },
     "game.json: mines[0].levelUpMultipliers[1] is not above the threshold before it"},
    {"ClickSoundsEmpty", [](ContentFolder& c) { Mine(c, 0)["clickSounds"] = json::array(); },
     "game.json: mines[0].clickSounds is empty"},
    {"PopSoundNotInRegistry",
     [](ContentFolder& c) {
         Mine(c, 1)["popSounds"] = {"pop", "boom"};
     },
     "game.json: mines[1].popSounds[1] names the sound \"boom\", which is not in sounds"},
    {"ItemPopSoundsEmpty",
     [](ContentFolder& c) { c.game["ageItemSettings"]["popSounds"] = json::array(); },
     "game.json: ageItemSettings.popSounds is empty"},
    {"MineTextForEveryLanguage", [](ContentFolder& c) { Mine(c, 0)["topText"].erase(7); },
     "game.json: mines[0].topText has 7 texts, not one for each of the 8 languages"},
    {"ItemTextEmpty", [](ContentFolder& c) { Item(c, 2)["mainText"][3] = ""; },
     "game.json: ageItemData[2].mainText[3] is empty"},
    {"MineIconNotAPicture", [](ContentFolder& c) { Mine(c, 1)["icon"] = "rock"; },
     "game.json: mines[1].icon names the picture \"rock\", which is not in pictures.json"},
    {"AnimationFrameNotAPicture",
     [](ContentFolder& c) {
         Mine(c, 0)["animationData"]["frames"] = {"mine", "mine2"};
     },
     "game.json: mines[0].animationData.frames[1] names the picture \"mine2\", which is not in "
     "pictures.json"},
    {"ParticleIndexIsTheTextTemplate", [](ContentFolder& c) { Mine(c, 0)["particleIndex"] = 1; },
     "game.json: mines[0].particleIndex is 1, which is no tap burst template"},
    {"TwoAgeUnlockerMines", [](ContentFolder& c) { Mine(c, 1)["isAgeUnlocker"] = true; },
     "game.json: mines has 2 age unlockers; exactly one mine opens the first age"},
    {"CostArrayShorterThanIngredients",
     [](ContentFolder& c) { Item(c, 1)["costMultiplierMines"] = json::array(); },
     "game.json: ageItemData[1].costMultiplierMines has 0 entries for 2 mines"},
    {"AgeCostArrayLongerThanIngredients",
     [](ContentFolder& c) { Item(c, 0)["baseCostAges"] = {5}; },
     "game.json: ageItemData[0].baseCostAges has 1 entries for 0 ages"},
    {"ItemIndexNotItsPosition", [](ContentFolder& c) { Item(c, 1)["index"] = 2; },
     "game.json: ageItemData[1].index is 2, not its position 1 within age 0"},
    {"AgeLeftOut", [](ContentFolder& c) { Item(c, 2)["age"] = 2; },
     "game.json: ageItemData[2].age is 2, but items are listed age by age from age 0, leaving "
     "no age out: age 0 or 1 comes here"},
    {"IngredientMineMissing", [](ContentFolder& c) { Item(c, 0)["mines"] = {2}; },
     "game.json: ageItemData[0].mines[0] is 2, which is no mine"},
    {"IngredientItemNotEarlier",
     [](ContentFolder& c) {
         // The braces make a list holding one object, {"age": 0, "index": 1}. Item 0 would need
         // item 1 of its own age, which comes after it.
         Item(c, 0)["ages"] = {{{"age", 0}, {"index", 1}}};
     },
     "game.json: ageItemData[0].ages[0] is age 0 item 1, which is no earlier item"},
    {"AgeUnlockerNotLastOfItsAge", [](ContentFolder& c) { Item(c, 0)["isAgeUnlocker"] = true; },
     "game.json: ageItemData[0].isAgeUnlocker is set on an item that is not the last of age 0"},
    {"LastItemOfAnAgeOpensNothing", [](ContentFolder& c) { Item(c, 1)["isAgeUnlocker"] = false; },
     "game.json: ageItemData[1].isAgeUnlocker is not set on the last item of age 0, so the next "
     "age can never open"},
    {"AgeMusicMissingForAnAge", [](ContentFolder& c) { c.game["ageMusics"].erase(1); },
     "game.json: ageMusics has 1 entries for 2 ages"},
    {"AgeMusicDoesNotLoop", [](ContentFolder& c) { c.game["ageMusics"][0] = "pop"; },
     "game.json: ageMusics[0] names \"pop\", which does not loop"},
    {"AgeCompletedSoundNotInRegistry",
     [](ContentFolder& c) { c.game["ageCompletedSounds"][1] = "fanfare"; },
     "game.json: ageCompletedSounds[1] names the sound \"fanfare\", which is not in sounds"},
    {"SoundTheCodePlaysMissing", [](ContentFolder& c) { c.game["sounds"][4]["name"] = "doubled"; },
     "game.json: sounds has no \"doubled_sound\", which the game plays"},
    {"SoundNameTwice", [](ContentFolder& c) { c.game["sounds"][1]["name"] = "tap"; },
     "game.json: sounds[1].name \"tap\" is used by an earlier sound"},
    {"SoundNotesNotNotes",
     [](ContentFolder& c) { c.game["sounds"][0]["voices"][0]["notes"] = "C5 H5"; },
     "game.json: sounds[0].voices[0].notes holds \"H5\", which is not a note"},
    {"BoostTypeUnknown", [](ContentFolder& c) { c.game["boostData"][0]["type"] = 2; },
     "game.json: boostData[0].type is not 0 (mines) or 1 (ages)"},
    {"BoostTextPerLanguage", [](ContentFolder& c) { c.game["boostData"][0]["text"] = {"x2"}; },
     "game.json: boostData[0].text has 1 texts, not one for each of the 8 languages"},
    {"DiamondTapsNoMine",
     [](ContentFolder& c) {
         // Mine 0 exists, but the fixture has only two mines, so 5 is out of range.
         c.game["diamond"]["mines"] = {0, 5};
     },
     "game.json: diamond.mines[1] is 5, which is no mine"},
    {"ScreenPictureMissing",
     [](ContentFolder& c) { c.game["screenPictures"]["shopButton"] = "cart"; },
     "game.json: screenPictures.shopButton names the picture \"cart\", which is not in "
     "pictures.json"},
    {"ScreenRoleMissing", [](ContentFolder& c) { c.game["screenPictures"].erase("okButton"); },
     "game.json: screenPictures has no \"okButton\", which the screens draw"},
    {"BuyAmountsEmpty", [](ContentFolder& c) { c.game["buyAmounts"] = json::array(); },
     "game.json: buyAmounts is empty"},
    {"BuyMaxNotLast",
     [](ContentFolder& c) {
         c.game["buyAmounts"] = {1, "MAX", 10};
     },
     "game.json: buyAmounts[1] is MAX, which only the last entry may be"},
    {"BuyAmountAWord",
     [](ContentFolder& c) {
         // The word is in the last place, where MAX would be allowed, so what fails is the rule on
         // the kind of value and not the one on position.
         c.game["buyAmounts"] = {1, "ALL"};
     },
     "game.json: buyAmounts[1] is not a whole number"},
    {"FieldMissing", [](ContentFolder& c) { Mine(c, 0).erase("baseClickCost"); },
     "game.json: mines[0].baseClickCost is missing"},
    {"FieldOfTheWrongKind", [](ContentFolder& c) { Mine(c, 0)["nextItemUnlockLevel"] = 2.5; },
     "game.json: mines[0].nextItemUnlockLevel is not a whole number"},
    {"LanguageMissing", [](ContentFolder& c) { c.game["languages"].erase(7); },
     "game.json: mines[0].topText has 8 texts, not one for each of the 7 languages"},
    {"FirstLanguageWithoutLocalization",
     [](ContentFolder& c) {
         // The texts are not among the JSON members, so this case edits the file on disk, and Load
         // leaves it alone.
         json english = ReadJson(c.folder / "texts" / "en.json");
         english.erase("localization");
         WriteText(c.folder / "texts" / "en.json", english.dump());
     },
     "texts/en.json: localization is missing, and the first language is every other one's "
     "fallback"},
    {"PictureNameTwice", [](ContentFolder& c) { c.pictures["pictures"][1]["name"] = "mine"; },
     "pictures.json: pictures[1].name \"mine\" is used by an earlier picture"},
    {"ScreenTextMissingInALanguage",
     [](ContentFolder& c) {
         json german = ReadJson(c.folder / "texts" / "de.json");
         // Only the German file loses the key. English still has it, and so the fault is reported
         // against de.json.
         german["texts"].erase("Shop");
         WriteText(c.folder / "texts" / "de.json", german.dump());
     },
     "texts/de.json: texts.\"Shop\" is missing or empty"},
    {"ScreenTextOnlyInALanguage",
     [](ContentFolder& c) {
         json dutch = ReadJson(c.folder / "texts" / "nl.json");
         // The English file sets which keys may exist, so an extra key in another language is a
         // fault even though it has a text.
         dutch["texts"]["Wheel"] = "Rad";
         WriteText(c.folder / "texts" / "nl.json", dutch.dump());
     },
     "texts/nl.json: texts has keys that en.json has not"},
    {"MissionIndexNotItsPosition", [](ContentFolder& c) { Mission(c, 0, 2)["index"] = 3; },
     "progression.json: missions[0].datas[2].index is 3, not its position 2"},
    {"MissionOnAMineThatIsNot", [](ContentFolder& c) { Mission(c, 0, 1)["mine"] = 2; },
     "progression.json: missions[0].datas[1].mine is 2, which is no mine"},
    {"MissionOnAnItemThatIsNot", [](ContentFolder& c) { Mission(c, 0, 3)["item"] = 4; },
     "progression.json: missions[0].datas[3].item is age 1 item 4, which is no age item"},
    {"MissionTypeUnknown", [](ContentFolder& c) { Mission(c, 1, 0)["type"] = "Gold"; },
     "progression.json: missions[1].datas[0].type is \"Gold\", not AgeProduct, AgeLevel, "
     "MineProduct or MineLevel"},
    {"FewerIndicatorsThanTheLongestLevel",
     [](ContentFolder& c) { c.progression["indicators"] = 3; },
     "progression.json: indicators is 3, fewer than the longest level's 4 missions"},
    {"FewerThanTenOverlays", [](ContentFolder& c) { c.progression["tutorial"].erase(9); },
     "progression.json: tutorial has 9 overlays, fewer than the 10 steps it shows"},
    {"OverlayTextNotInALanguage",
     [](ContentFolder& c) { c.progression["tutorial"][4]["text"] = "Tap!"; },
     "progression.json: tutorial[4].text \"Tap!\" has no text in texts/en.json"},

    // Adverts and offers.
    {"AdvertStoreIdNotSevenDigits",
     [](ContentFolder& c) {
         // Seven characters long, so the length is right and the letter is what breaks the rule.
         c.game["adverts"] = {{"storeID", "12345a7"}};
     },
     "game.json: adverts.storeID is \"12345a7\", not seven digits"},
    {"OfferIndexNotItsPosition", [](ContentFolder& c) { Offer(c, 1)["index"] = 0; },
     "game.json: offers[1].index is 0, not its position 1"},
    {"AgeBoostAwayFromIndexOne", [](ContentFolder& c) { Offer(c, 0)["type"] = 1; },
     "game.json: offers[0].type is 1 (age boost) away from index 1, where the ages read it"},
    {"IndexOneNotTheAgeBoost", [](ContentFolder& c) { Offer(c, 1)["type"] = 2; },
     "game.json: offers[1].type is not 1 (age boost), but the ages read the age boost's time at "
     "index 1"},
    {"OfferCountDisagreesWithTheStore",
     [](ContentFolder& c) {
         // Called for its effect alone, which is to put the two offers in. It must come before the
         // next line, because it also erases offerSize.
         Offer(c, 0);
         c.game["storeCounts"]["offerSize"] = 3;
     },
     "game.json: storeCounts.offerSize is 3, but offers has 2 entries"},
    {"MineBoostFactorZero", [](ContentFolder& c) { Offer(c, 0)["count"] = 0; },
     "game.json: offers[0].count is not positive"},
    {"ChestOfferWithoutItsChestKind",
     [](ContentFolder& c) {
         // Puts the two offers in place, so that there is a valid one to copy.
         Offer(c, 0);
         // A copy and not a reference, so the edits below leave offer 0 as it was.
         json chest = c.game["offers"][0];
         // Matches the position the new offer will have. With the copied index the position rule
         // would be broken as well.
         chest["index"] = 2;
         // Type 4 grants a chest of kind 1, and the fixture has no chest kinds at all.
         chest["type"] = 4;
         c.game["offers"].push_back(chest);
     },
     "game.json: offers[2].type grants a chest of kind 1, but there are only 0 chest kinds"},
    {"OfferTextForEveryLanguage",
     [](ContentFolder& c) { Offer(c, 1)["offerWatchedText"].erase(3); },
     "game.json: offers[1].offerWatchedText has 7 texts, not one for each of the 8 languages"},
};

// Makes one test for each row, with names such as
// Rules/ContentFault.StopsLoadingWithFileEntryAndRule/NegativeCost, so a single rule can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Rules, ContentFault, testing::ValuesIn(faults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ContentLoader, NamesAFileThatIsNotJson) {
    ContentFolder content("not_json");
    WriteText(content.folder / "texts" / "fr.json", "{\"texts\": ");
    // Only the start is compared, because the parser's own description follows inside the bracket.
    EXPECT_EQ(content.Fault().rfind("texts/fr.json: is not valid JSON (", 0), 0u);
}

TEST(ContentLoader, NamesAFileThatIsMissing) {
    ContentFolder content("missing_file");
    // Removed after the constructor has copied the fixture. Load writes back the three main files
    // only, so this one stays missing.
    fs::remove(content.folder / "texts" / "pt.json");
    EXPECT_EQ(content.Fault(), "texts/pt.json: cannot be read");
}

} // namespace
