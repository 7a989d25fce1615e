/*
 * Validates loaded content before the game reads it, throwing a ContentError at the first broken
 * rule, so a normal return means every check here passed. A short-lived checker walks the content
 * section by section, building each entry's path as text so that the message points at the exact
 * spot in the JSON. The section checks share small helpers for numbers, per-language texts, sounds
 * and pictures, and these all end in one throwing function. Since a failure never returns, later
 * code leans on earlier checks: list sizes are compared before parallel lists are indexed, and age
 * positions are settled before ages are counted. The content itself is only read, never corrected.
 */
#include "game/content/ContentChecks.h"

#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <set>

// Sounds that no content field has to name, so the lookups made field by field would not notice
// one missing. CheckSounds requires each of them in the registry.
const std::vector<std::string> ContentChecks::codeSounds = {"new_unlock", "doubled_sound",
                                                            "mission_completed"};

// Roles that must be present in screenPictures. CheckDiamond tests this list against the map, so a
// role added here becomes mandatory for the content at once, while a role found only in the map is
// still accepted.
const std::vector<std::string> ContentChecks::screenRoles = {"adBadge",
                                                             "adSpinner",
                                                             "allDone",
                                                             "agesScreenButton",
                                                             "autoBadge",
                                                             "bannerGreen",
                                                             "bannerRed",
                                                             "button",
                                                             "buyAmountButton",
                                                             "buyButton",
                                                             "closeButton",
                                                             "collectButton",
                                                             "dimmer",
                                                             "doubleButton",
                                                             "doubledBadge",
                                                             "fxOff",
                                                             "fxOn",
                                                             "greenCheckBg",
                                                             "indicator",
                                                             "indicatorGreen",
                                                             "itemCard",
                                                             "languageBackground",
                                                             "languageButton",
                                                             "lock",
                                                             "lockCover",
                                                             "mineRow",
                                                             "mineTap",
                                                             "minesScreenButton",
                                                             "missionBanner",
                                                             "missionCheck",
                                                             "missionRow",
                                                             "missionTick",
                                                             "missionTickPending",
                                                             "musicOff",
                                                             "musicOn",
                                                             "offerButton",
                                                             "offerGlow",
                                                             "okButton",
                                                             "panelBackground",
                                                             "popupBackground",
                                                             "protection",
                                                             "reincarnateButton",
                                                             "rowBackground",
                                                             "settingsButton",
                                                             "shopButton",
                                                             "tutorialBubble",
                                                             "tutorialFrame",
                                                             "upgradeArrow",
                                                             "upgradeButton",
                                                             "wideButton",
                                                             "yellowBg"};

// The order matters in one place: CheckAgeArrays takes the number of ages from the last item's
// age, which means something only after CheckAgeItems has proved that ages run from 0 without
// gaps. For the rest, the order decides which of several mistakes is reported first.
void ContentChecks::Check(const Content& content) {
    const ContentChecks checks(content);
    checks.CheckEconomyLists();
    checks.CheckSounds();
    checks.CheckMines();
    checks.CheckAgeItems();
    checks.CheckAgeArrays();
    checks.CheckBoosts();
    checks.CheckDiamond();
    checks.CheckAdverts();
    checks.CheckOffers();
    checks.CheckCounts();
    checks.CheckTexts();
}

// Content cannot be copied, so the checker refers to the caller's object and must not outlive it.
// Only the folder is read here, which lets a checker be made for content whose other parts are not
// filled yet.
ContentChecks::ContentChecks(const Content& content)
    : content(content), gameFile(ContentReader::ShownName(content.folder, "game.json")) {}

// Always throws, so callers need no return after it and the code below a failed test may rely on
// the rule it tested. The entry and the rule are joined into one sentence: "mines[3].index" and
// "is 5, not its position 3" follow the file's name and a colon. Rules are therefore worded to
// start with a verb.
void ContentChecks::Fail(const std::string& entry, const std::string& rule) const {
    throw ContentError(gameFile + ": " + entry + " " + rule);
}

// Calls nest to reach inner lists: Item(Item("sounds", 2) + ".voices", 0) gives
// "sounds[2].voices[0]". Positions count from 0, as in the lists themselves.
std::string ContentChecks::Item(const std::string& entry, std::size_t i) {
    return entry + "[" + std::to_string(i) + "]";
}

void ContentChecks::Positive(const std::string& entry, float value) const {
    // Written as a negation because every comparison with NaN is false: NaN fails here, while
    // "value <= 0" would let it through. Positive infinity passes this test and is caught by the
    // next one.
    if (!(value > 0.0f)) {
        Fail(entry, "is not positive");
    }
    if (!std::isfinite(value)) {
        Fail(entry, "is not a finite number (too large for the game to show)");
    }
}

// For values that may be zero, such as a cost or a production, where Positive is for factors and
// durations that may not. The finite test comes first since NaN would slip past the comparison
// with zero.
void ContentChecks::Amount(const std::string& entry, float value) const {
    if (!std::isfinite(value)) {
        Fail(entry, "is not a finite number (too large for the game to show)");
    }
    if (value < 0.0f) {
        Fail(entry, "is negative");
    }
}

void ContentChecks::LanguageTexts(const std::string& entry,
                                  const std::vector<std::string>& texts) const {
    const int languages = content.texts.languageCount();
    // Texts are picked by language index, so the count must match exactly: with three languages, a
    // list of two leaves the last without a text, and a list of four is refused as well. Empty
    // entries are then reported by their position.
    if (texts.size() != static_cast<std::size_t>(languages)) {
        Fail(entry, "has " + std::to_string(texts.size()) + " texts, not one for each of the " +
                        std::to_string(languages) + " languages");
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) {
            Fail(Item(entry, i), "is empty");
        }
    }
}

// Also a guarantee to the caller: once this returns, FindSound gives a sound for the same name,
// which CheckAgeArrays uses without testing for nullptr again.
void ContentChecks::SoundName(const std::string& entry, const std::string& name) const {
    if (content.FindSound(name) == nullptr) {
        Fail(entry, "names the sound \"" + name + "\", which is not in sounds");
    }
}

// Unlike a single optional name, a list of sounds must have at least one entry, and each entry
// must be registered. One unknown name fails the whole list.
void ContentChecks::SoundNames(const std::string& entry,
                               const std::vector<std::string>& names) const {
    if (names.empty()) {
        Fail(entry, "is empty");
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        SoundName(Item(entry, i), names[i]);
    }
}

// An empty name gets no special treatment here. A caller whose picture is optional must skip the
// call itself, as CheckMine does for particleIcon.
void ContentChecks::Picture(const std::string& entry, const std::string& name) const {
    if (content.pictures.Find(name) == nullptr) {
        Fail(entry, "names the picture \"" + name + "\", which is not in pictures.json");
    }
}

void ContentChecks::CheckEconomyLists() const {
    if (content.buyAmounts.empty()) {
        Fail("buyAmounts", "is empty");
    }
    for (std::size_t i = 0; i < content.buyAmounts.size(); ++i) {
        const bool last = i + 1 == content.buyAmounts.size();
        // BuyMax is -1, so it needs its own case before the lower bound. {1, 10, -1} passes; {1,
        // -1, 10} fails at buyAmounts[1] because MAX is not last; 0 or -2 fails as below 1
        // wherever it stands.
        if (content.buyAmounts[i] == Content::BuyMax && !last) {
            Fail(Item("buyAmounts", i), "is MAX, which only the last entry may be");
        } else if (content.buyAmounts[i] < 1 && content.buyAmounts[i] != Content::BuyMax) {
            Fail(Item("buyAmounts", i), "is below 1");
        }
    }
    if (content.prestigeMultipliers.empty()) {
        Fail("prestigeMultipliers", "is empty");
    }
    for (std::size_t i = 0; i < content.prestigeMultipliers.size(); ++i) {
        // Entry 0 is held to the same rule as the others although it is never applied. The cast is
        // only there to reuse the float helper.
        Positive(Item("prestigeMultipliers", i),
                 static_cast<float>(content.prestigeMultipliers[i]));
    }
    Positive("popTime", content.popTime);
    // Less would wear the flash for little; more would lose more play to a crash.
    if (!(content.autosaveSeconds >= 5.0f && content.autosaveSeconds <= 30.0f)) {
        Fail("autosaveSeconds", "is outside 5 to 30");
    }
}

void ContentChecks::CheckMines() const {
    const auto& templates = content.mineEffects.particleTemplates;
    // The last template is the floating text, so a tap burst needs one before it.
    if (templates.size() < 2) {
        Fail("mineEffects.particleTemplates",
             "needs a tap burst and, last, the floating text template");
    }
    // The frames of every template are looked up, the floating text's included. A template without
    // frames passes, since only the names that are present are tested.
    for (std::size_t t = 0; t < templates.size(); ++t) {
        for (std::size_t f = 0; f < templates[t].frames.size(); ++f) {
            Picture(Item(Item("mineEffects.particleTemplates", t) + ".frames", f),
                    templates[t].frames[f]);
        }
    }
    if (content.mines.empty()) {
        Fail("mines", "is empty");
    }
    for (std::size_t i = 0; i < content.mines.size(); ++i) {
        CheckMine(i);
    }
    int unlockers = 0;
    for (const MineData& mine : content.mines) {
        unlockers += mine.isAgeUnlocker ? 1 : 0;
    }
    // Without age items there is no first age to open, so the number of unlocking mines is left
    // free. With any age item, both none and two are errors. CheckAgeUnlockers continues the chain
    // from one age to the next.
    if (!content.ageItemData.empty() && unlockers != 1) {
        Fail("mines", "has " + std::to_string(unlockers) +
                          " age unlockers; exactly one mine opens the first age");
    }
}

void ContentChecks::CheckMine(std::size_t i) const {
    const MineData& mine = content.mines[i];
    const MineSettings& settings = content.mineSettings[i];
    const std::string entry = Item("mines", i);
    // The index must equal the list position because other content refers to mines by number, as
    // diamond.mines does, and the mines list is kept by mine index. Swapping two mines in the JSON
    // without renumbering them fails here.
    if (mine.index != static_cast<int>(i)) {
        Fail(entry + ".index",
             "is " + std::to_string(mine.index) + ", not its position " + std::to_string(i));
    }
    // Productions and costs may be zero, which allows a mine that costs nothing or yields nothing.
    // The cost multipliers below must be above zero.
    Amount(entry + ".baseClickProduction", mine.baseClickProduction);
    Amount(entry + ".baseAutoProduction", mine.baseAutoProduction);
    Amount(entry + ".baseClickCost", mine.baseClickCost);
    Amount(entry + ".baseAutoCost", mine.baseAutoCost);
    Positive(entry + ".clickCostMultiplier", mine.clickCostMultiplier);
    Positive(entry + ".autoCostMultiplier", mine.autoCostMultiplier);
    // The last template is reserved for the floating text, so it also serves as the exclusive
    // upper bound. With three templates lastTemplate is 2, and a mine may use 0 or 1. CheckMines
    // has already made sure there are at least two, so at least index 0 is available.
    const int lastTemplate = static_cast<int>(content.mineEffects.particleTemplates.size()) - 1;
    if (mine.particleIndex < 0 || mine.particleIndex >= lastTemplate) {
        Fail(entry + ".particleIndex",
             "is " + std::to_string(mine.particleIndex) + ", which is no tap burst template");
    }
    Picture(entry + ".icon", mine.icon);
    // This picture is optional: an empty name means none was authored and is accepted, but a name
    // that is given must exist.
    if (!mine.particleIcon.empty()) {
        Picture(entry + ".particleIcon", mine.particleIcon);
    }
    const AnimationData& animation = mine.animationData;
    if (animation.frames.empty()) {
        Fail(entry + ".animationData.frames", "is empty");
    }
    for (std::size_t f = 0; f < animation.frames.size(); ++f) {
        Picture(Item(entry + ".animationData.frames", f), animation.frames[f]);
    }
    Positive(entry + ".animationData.duration", animation.duration);
    SoundNames(entry + ".clickSounds", mine.clickSounds);
    SoundNames(entry + ".popSounds", settings.popSounds);
    LanguageTexts(entry + ".topText", mine.topText);
    LanguageTexts(entry + ".mainText", mine.mainText);
    LanguageTexts(entry + ".product", mine.product);
    CheckLevelUpMultipliers(entry + ".levelUpMultipliers", settings.levelUpMultipliers);
}

// The thresholds must be positive and strictly rising. {10, 25, 50} passes, {10, 10, 50} fails at
// entry 1, and so does {10, 5}. The first entry has nothing before it, so only its sign is tested.
void ContentChecks::CheckLevelUpMultipliers(const std::string& entry,
                                            const std::vector<int>& levels) const {
    if (levels.empty()) {
        Fail(entry, "is empty");
    }
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (levels[k] <= 0) {
            Fail(Item(entry, k), "is not positive");
        }
        // Equal thresholds would give the progress slider a span of zero.
        if (k > 0 && levels[k] <= levels[k - 1]) {
            Fail(Item(entry, k), "is not above the threshold before it");
        }
    }
}

// Runs the position rule alone, for a caller that needs the items' order settled while other parts
// of the content may still be incomplete. Check applies the same rule again as part of
// CheckAgeItems.
void ContentChecks::CheckItemPositions(const Content& content) {
    ContentChecks(content).CheckAgeItemPositions();
}

// Walks the list while keeping the age and position expected next, so one pass proves that ages
// start at 0, have no gaps, never go back, and number their items from 0. CheckAgeUnlockers and
// CheckAgeArrays both depend on this.
void ContentChecks::CheckAgeItemPositions() const {
    int age = 0;
    int position = 0;
    for (std::size_t i = 0; i < content.ageItemData.size(); ++i) {
        const AgeData& item = content.ageItemData[i];
        // Items come age by age: each age's items follow the previous age's.
        if (item.age == age + 1 && position > 0) {
            ++age;
            position = 0;
        }
        if (item.age != age) {
            Fail(Item("ageItemData", i) + ".age",
                 "is " + std::to_string(item.age) + ", but items are listed age by age from " +
                     "age 0, leaving no age out: age " + std::to_string(age) + " or " +
                     std::to_string(age + 1) + " comes here");
        }
        if (item.index != position) {
            Fail(Item("ageItemData", i) + ".index",
                 "is " + std::to_string(item.index) + ", not its position " +
                     std::to_string(position) + " within age " + std::to_string(item.age));
        }
        ++position;
    }
}

// Positions are proved before the unlocker rule runs, because that rule finds the end of an age by
// comparing neighbours and would be misled by items of one age scattered through the list.
void ContentChecks::CheckAgeItems() const {
    SoundNames("ageItemSettings.popSounds", content.ageItemSettings.popSounds);
    Positive("ageItemSettings.maxProductionSpeed", content.ageItemSettings.maxProductionSpeed);
    CheckAgeItemPositions();
    for (std::size_t i = 0; i < content.ageItemData.size(); ++i) {
        CheckAgeItem(i);
    }
    CheckAgeUnlockers();
}

void ContentChecks::CheckAgeItem(std::size_t i) const {
    const AgeData& item = content.ageItemData[i];
    const std::string entry = Item("ageItemData", i);
    // Compares one cost list with its ingredient list. The size tests must precede the loops
    // below, which take their length from the base costs but also index the multipliers: with two
    // mines, both lists have to hold exactly two entries. An item without ingredients of one kind
    // passes with empty lists.
    const auto parallel = [&](const std::string& field, std::size_t size, std::size_t expected,
                              const char* ingredients) {
        if (size != expected) {
            Fail(entry + "." + field, "has " + std::to_string(size) + " entries for " +
                                          std::to_string(expected) + " " + ingredients);
        }
    };
    parallel("baseCostMines", item.baseCostMines.size(), item.mines.size(), "mines");
    parallel("costMultiplierMines", item.costMultiplierMines.size(), item.mines.size(), "mines");
    parallel("baseCostAges", item.baseCostAges.size(), item.ages.size(), "ages");
    parallel("costMultiplierAges", item.costMultiplierAges.size(), item.ages.size(), "ages");
    Amount(entry + ".baseProduction", item.baseProduction);
    Amount(entry + ".baseProductionTime", item.baseProductionTime);
    // Base costs may be zero, but a multiplier must be above zero. The same pair of rules is
    // applied to mines here and to age items below.
    for (std::size_t k = 0; k < item.baseCostMines.size(); ++k) {
        Amount(Item(entry + ".baseCostMines", k), item.baseCostMines[k]);
        Positive(Item(entry + ".costMultiplierMines", k), item.costMultiplierMines[k]);
    }
    for (std::size_t k = 0; k < item.baseCostAges.size(); ++k) {
        Amount(Item(entry + ".baseCostAges", k), item.baseCostAges[k]);
        Positive(Item(entry + ".costMultiplierAges", k), item.costMultiplierAges[k]);
    }
    // The level at which the next producer opens must be at least 1. The rule covers every item,
    // including the final one, which has no successor.
    if (item.nextItemUnlockLevel < 1) {
        Fail(entry + ".nextItemUnlockLevel", "is below 1");
    }
    // Required of every item as well, so even the last item of the last age must name an existing
    // picture here.
    Picture(entry + ".nextItemSprite", item.nextItemSprite);
    Picture(entry + ".icon", item.icon);
    Picture(entry + ".background", item.background);
    Picture(entry + ".info", item.info);
    Picture(entry + ".upgradeButton", item.upgradeButton);
    LanguageTexts(entry + ".topText", item.topText);
    LanguageTexts(entry + ".mainText", item.mainText);
}

void ContentChecks::CheckAgeUnlockers() const {
    const auto& items = content.ageItemData;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The end of the list is tested first, so the item after it is never read. Otherwise an
        // item is the last of its age when its neighbour has another age.
        const bool last = i + 1 == items.size() || items[i + 1].age != items[i].age;
        const std::string entry = Item("ageItemData", i) + ".isAgeUnlocker";
        if (items[i].isAgeUnlocker && !last) {
            Fail(entry,
                 "is set on an item that is not the last of age " + std::to_string(items[i].age));
        }
        // The final item of the whole list is exempt, since no age follows it, and may carry the
        // flag or not. With items of ages 0, 0, 1, the second must be an unlocker, the first must
        // not be, and the third is free.
        if (!items[i].isAgeUnlocker && last && i + 1 != items.size()) {
            Fail(entry, "is not set on the last item of age " + std::to_string(items[i].age) +
                            ", so the next age can never open");
        }
    }
}

void ContentChecks::CheckAgeArrays() const {
    // Ages are contiguous from 0, so the last item's age plus one is their number: a last age of 2
    // asks for three entries in each list below. With no items the count is 0, and the lists must
    // then be empty, as back() has nothing to return.
    const std::size_t ages = content.ageItemData.empty()
                                 ? 0
                                 : static_cast<std::size_t>(content.ageItemData.back().age) + 1;
    const auto perAge = [&](const std::string& field, std::size_t size) {
        if (size != ages) {
            Fail(field,
                 "has " + std::to_string(size) + " entries for " + std::to_string(ages) + " ages");
        }
    };
    // All five lists are measured before the loop indexes them with one shared counter. The music
    // list matters twice, because AgeLength takes the number of ages from it.
    perAge("ageMusics", content.ageMusics.size());
    perAge("ageCompletedSounds", content.ageCompletedSounds.size());
    perAge("ageBackgrounds", content.ageBackgrounds.size());
    perAge("ageButtonIcons", content.ageButtonIcons.size());
    perAge("ageNames", content.ageNames.size());
    for (std::size_t a = 0; a < ages; ++a) {
        SoundName(Item("ageMusics", a), content.ageMusics[a]);
        // The result is used without a null test because SoundName on the line above throws for an
        // unknown name. The two must stay in this order.
        if (!content.FindSound(content.ageMusics[a])->loop) {
            Fail(Item("ageMusics", a),
                 "names \"" + content.ageMusics[a] + "\", which does not loop");
        }
        SoundName(Item("ageCompletedSounds", a), content.ageCompletedSounds[a]);
        Picture(Item("ageBackgrounds", a), content.ageBackgrounds[a]);
        Picture(Item("ageButtonIcons", a), content.ageButtonIcons[a]);
        LanguageTexts(Item("ageNames", a), content.ageNames[a]);
    }
}

// A boost may be free, with a price of 0, but its value must be above zero and finite. An empty
// list of boosts passes.
void ContentChecks::CheckBoosts() const {
    for (std::size_t i = 0; i < content.boostData.size(); ++i) {
        const BoostData& boost = content.boostData[i];
        const std::string entry = Item("boostData", i);
        Positive(entry + ".boostValue", boost.boostValue);
        if (boost.price < 0) {
            Fail(entry + ".price", "is negative");
        }
        Picture(entry + ".icon", boost.icon);
        LanguageTexts(entry + ".text", boost.text);
    }
}

void ContentChecks::CheckDiamond() const {
    const DiamondData& diamond = content.diamond;
    if (diamond.price < 0) {
        Fail("diamond.price", "is negative");
    }
    // Each entry is a mine index: with five mines, 0 to 4 are accepted. An empty list passes, and
    // a mine named twice is not refused.
    for (std::size_t i = 0; i < diamond.mines.size(); ++i) {
        if (diamond.mines[i] < 0 || diamond.mines[i] >= static_cast<int>(content.mines.size())) {
            Fail(Item("diamond.mines", i),
                 "is " + std::to_string(diamond.mines[i]) + ", which is no mine");
        }
    }
    Picture("diamond.unlockedSprite", diamond.unlockedSprite);
    Picture("diamond.lockedSprite", diamond.lockedSprite);
    // The screen pictures are tested in both directions: first every authored role must name a
    // picture that exists, then every role in screenRoles must be authored. Either test alone
    // would miss a case, a role with a bad picture name or a role left out entirely.
    for (const auto& [role, picture] : content.screenPictures) {
        Picture("screenPictures." + role, picture);
    }
    for (const std::string& role : screenRoles) {
        if (content.screenPictures.count(role) == 0) {
            Fail("screenPictures", "has no \"" + role + "\", which the screens draw");
        }
    }
}

void ContentChecks::CheckSounds() const {
    std::set<std::string> names;
    for (std::size_t i = 0; i < content.sounds.size(); ++i) {
        const SoundData& sound = content.sounds[i];
        const std::string entry = Item("sounds", i);
        if (sound.name.empty()) {
            Fail(entry + ".name", "is empty");
        }
        // insert reports false in its second member when the name is already in the set, so the
        // later of two equal names is the one reported. The filled set then answers the codeSounds
        // lookup at the end.
        if (!names.insert(sound.name).second) {
            Fail(entry + ".name", "\"" + sound.name + "\" is used by an earlier sound");
        }
        if (sound.baseVolume < 0.0f || sound.baseVolume > 1.0f) {
            Fail(entry + ".baseVolume", "is not between 0 and 1");
        }
        if (sound.voices.empty()) {
            Fail(entry + ".voices", "is empty");
        }
        for (std::size_t v = 0; v < sound.voices.size(); ++v) {
            if (sound.voices[v].notes.empty()) {
                Fail(Item(entry + ".voices", v) + ".notes", "is empty");
            }
        }
    }
    for (const std::string& name : codeSounds) {
        if (names.count(name) == 0) {
            Fail("sounds", "has no \"" + name + "\", which the game plays");
        }
    }
}

void ContentChecks::CheckAdverts() const {
    const std::string& id = content.adverts.storeID;
    // all_of is true for an empty string, so the length test is what refuses an empty id.
    // Comparing with '0' and '9' accepts plain ASCII digits only, so a sign, a space or a letter
    // fails even when the length is seven.
    const bool digits =
        std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (id.size() != 7 || !digits) {
        Fail("adverts.storeID", "is \"" + id + "\", not seven digits");
    }
}

// The ages read the age boost's clock at index 1 of the saved lists, without asking which
// offer is there.
constexpr std::size_t AgeBoostIndex = 1;
// The chest offer grants one chest of this kind.
constexpr int OfferChestKind = 1;

void ContentChecks::CheckOffers() const {
    const int count = static_cast<int>(content.offers.size());
    // The saved offer lists are sized by storeCounts while the offers come from the content, so
    // adding or removing an offer means changing offerSize with it.
    if (content.storeCounts.offerSize != count) {
        Fail("storeCounts.offerSize", "is " + std::to_string(content.storeCounts.offerSize) +
                                          ", but offers has " + std::to_string(count) + " entries");
    }
    for (std::size_t i = 0; i < content.offers.size(); ++i) {
        CheckOffer(i);
    }
    // With fewer than two offers there is no index 1 and no age boost is required. From two on,
    // this and the opposite test in CheckOffer leave exactly one arrangement: the age boost at
    // index 1 and nowhere else.
    if (content.offers.size() > AgeBoostIndex &&
        content.offers[AgeBoostIndex].type != OfferType::AgeBoost) {
        Fail(Item("offers", AgeBoostIndex) + ".type",
             "is not 1 (age boost), but the ages read the age boost's time at index 1");
    }
}

void ContentChecks::CheckOffer(std::size_t i) const {
    const OfferData& offer = content.offers[i];
    const std::string entry = Item("offers", i);
    if (offer.index != static_cast<int>(i)) {
        Fail(entry + ".index",
             "is " + std::to_string(offer.index) + ", not its position " + std::to_string(i));
    }
    if (offer.type == OfferType::AgeBoost && i != AgeBoostIndex) {
        Fail(entry + ".type", "is 1 (age boost) away from index 1, where the ages read it");
    }
    // Zero is allowed for both times in general. The age boost branch below is stricter and
    // demands an active time above zero.
    if (offer.activeTime < 0.0f) {
        Fail(entry + ".activeTime", "is negative");
    }
    if (offer.nextOfferTime < 0.0f) {
        Fail(entry + ".nextOfferTime", "is negative");
    }
    if (offer.type == OfferType::MineBoost) {
        // The mines' factors are divided by it again when the boost ends.
        Positive(entry + ".count", offer.count);
    }
    if (offer.type == OfferType::Gold && offer.count < 0.0f) {
        Fail(entry + ".count", "is negative");
    }
    if (offer.type == OfferType::AgeBoost) {
        Positive(entry + ".activeTime", offer.activeTime);
        Positive(entry + ".ageMaxTime", offer.ageMaxTime);
        // The range is 0 up to but not including ageMaxTime: with a maximum of 60, a unit of 59
        // passes and 60 fails. The negated form also refuses NaN.
        if (!(offer.ageTimeUnit >= 0.0f && offer.ageTimeUnit < offer.ageMaxTime)) {
            Fail(entry + ".ageTimeUnit", "is not between 0 and ageMaxTime");
        }
    }
    // Kinds count from 0, so granting kind 1 needs at least two of them: a chestSize of 1 fails, 2
    // passes. The test applies only when a chest offer exists.
    if (offer.type == OfferType::Chest && content.storeCounts.chestSize <= OfferChestKind) {
        Fail(entry + ".type", "grants a chest of kind 1, but there are only " +
                                  std::to_string(content.storeCounts.chestSize) + " chest kinds");
    }
    Picture(entry + ".img", offer.img);
    LanguageTexts(entry + ".offerName", offer.offerName);
    LanguageTexts(entry + ".offerMainText", offer.offerMainText);
    LanguageTexts(entry + ".offerWatchedText", offer.offerWatchedText);
}

void ContentChecks::CheckCounts() const {
    const SaveContentCounts& counts = content.storeCounts;
    // Each count is paired with its JSON name so that one loop can test them all and still say
    // which is wrong. A count added to the table gets both limits at once.
    const std::pair<const char*, int> authored[] = {
        {"chestSize", counts.chestSize},
        {"maxActiveMission", counts.maxActiveMission},
        {"clothesSize", counts.clothesSize},
        {"offerSize", counts.offerSize},
        {"collectionSize", counts.collectionSize},
        {"equippableClothesSize", counts.equippableClothesSize}};
    for (const auto& [name, value] : authored) {
        if (value < 0) {
            Fail(std::string("storeCounts.") + name, "is negative");
        }
        // The limit itself is accepted; only a larger count is refused.
        if (value > MaxStoreCount) {
            Fail(std::string("storeCounts.") + name,
                 "is " + std::to_string(value) + ", more than the " +
                     std::to_string(MaxStoreCount) + " the saves hold");
        }
    }
}

void ContentChecks::CheckTexts() const {
    const ScreenTexts& texts = content.texts;
    // The first language is every other one's fallback.
    if (texts.localizations.empty() || texts.localizations.front().empty()) {
        throw ContentError(
            ContentReader::ShownName(
                content.folder,
                "texts/" + (texts.languages.empty() ? std::string("?") : texts.languages[0]) +
                    ".json") +
            ": localization is missing, and the first language is every other one's fallback");
    }
    const auto& english = texts.tables[0];
    // The loop starts at 0, so the first language is compared with itself. That finds no missing
    // key, but it does catch an empty text in the reference table.
    for (std::size_t l = 0; l < texts.tables.size(); ++l) {
        const std::string file =
            ContentReader::ShownName(content.folder, "texts/" + texts.languages[l] + ".json");
        for (const auto& [key, text] : english) {
            const auto found = texts.tables[l].find(key);
            if (found == texts.tables[l].end() || found->second.empty()) {
                throw ContentError(file + ": texts.\"" + key + "\" is missing or empty");
            }
        }
        // The loop above proved that every key of the first language is present here, so a
        // different size can only mean extra keys. With {a, b} as reference, {a, c} already failed
        // on b, while {a, b, c} passes the loop and is caught here by 3 against 2.
        if (texts.tables[l].size() != english.size()) {
            throw ContentError(file + ": texts has keys that " + texts.languages[0] +
                               ".json has not");
        }
    }
}
