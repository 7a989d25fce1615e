/*
 * Turns JSON entries into the game's Content, one Read method per kind of entry, and then links
 * the entries to one another. Load drives the work: one loader fills its content from the game
 * file, the pictures and the progression, and three sets of checks go over the result before it is
 * handed out. ReadGame must keep its order, since later steps look up, count or point into lists
 * filled by earlier ones. Ingredient numbers wait in two lists beside the content until
 * ResolveIngredients turns them into pointers. A broken rule throws, so the caller never receives
 * a half-filled Content.
 */
#include "game/content/ContentLoader.h"

#include "game/content/ContentChecks.h"
#include "game/content/ProgressionChecks.h"
#include "game/content/ProgressionReader.h"
#include "game/content/RewardsChecks.h"
#include "game/content/RewardsReader.h"
#include "game/content/SynthNotation.h"

#include <map>

#ifndef ERAFORGE_CONTENT_DIR
// Used when the build does not set the macro. As a relative path it is looked up from the
// directory the program is started in.
#define ERAFORGE_CONTENT_DIR "content"
#endif

std::string ContentLoader::DefaultFolder() {
    return ERAFORGE_CONTENT_DIR;
}

// The reads come first and the checks last, because the checks compare lists with one another and
// need them complete. ProgressionReader receives the content with the game's lists and pictures
// already in it.
Content ContentLoader::Load(const std::string& folder) {
    ContentLoader loader(folder);
    loader.ReadGame();
    loader.ReadPictures();
    ProgressionReader::Read(folder, loader.content);
    // ReadCounts sets the other store counts while game.json is read, but the tutorial's length is
    // taken only after the progression read. It has to be set before the checks, which receive the
    // counts along with everything else.
    loader.content.storeCounts.tutorialSize = static_cast<int>(loader.content.tutorial.size());
    ContentChecks::Check(loader.content);
    RewardsChecks(loader.content).Check();
    ProgressionChecks::Check(loader.content);
    // A member of a local object is not moved out on its own, so std::move is spelled out. It
    // matters for more than speed: age items hold pointers into the mine and item vectors. A moved
    // vector keeps its elements where they are, while a copied one would leave those pointers
    // aimed at the loader's elements, which die here.
    return std::move(loader.content);
}

ContentLoader::ContentLoader(const std::string& folder) : folder(folder) {
    content.folder = folder;
}

// The order is part of the logic. Mines come before age items, whose ingredients point at them;
// boosts, offers and age musics come before ReadCounts, which takes their sizes. The parsed json
// must outlive each reader made from it, as readers only point into it.
void ContentLoader::ReadGame() {
    const std::string shown = ContentReader::ShownName(folder, "game.json");
    const nlohmann::json json =
        ContentReader::ParseFile(std::filesystem::path(folder) / "game.json", shown);
    const ContentReader game(json, shown, "");

    // The fallback here is the value the field already holds, so a key left out of game.json keeps
    // the default set by Content. The same pattern is used for the other optional settings below.
    content.popTime = game.Float("popTime", content.popTime);
    content.autosaveSeconds = game.Float("autosaveSeconds", content.autosaveSeconds);
    // Entries are whole numbers, or the word MAX, which is stored as Content::BuyMax. Code that
    // walks this list has to test for that marker before using an entry as an amount.
    content.buyAmounts = game.IntList("buyAmounts", "MAX", Content::BuyMax);
    content.prestigeMultipliers = game.IntList("prestigeMultipliers");

    const ContentReader effects = game.Object("mineEffects");
    for (const ContentReader& entry : effects.Objects("particleTemplates")) {
        content.mineEffects.particleTemplates.push_back(
            {entry.String("name"), entry.StringList("frames", {}), entry.String("material", "")});
    }
    content.mineEffects.autoAnimValue = effects.Float("autoAnimValue");
    content.mineEffects.autoAnimTime = effects.Float("autoAnimTime");
    content.mineEffects.doubledAnimValue = effects.Float("doubledAnimValue");
    content.mineEffects.doubledAnimTime = effects.Float("doubledAnimTime");
    content.mineEffects.doubledAnimHangTime = effects.Float("doubledAnimHangTime");
    for (const ContentReader& entry : game.Objects("mines")) {
        ReadMine(entry);
    }

    const ContentReader itemSettings = game.Object("ageItemSettings");
    content.ageItemSettings.popSounds = itemSettings.StringList("popSounds");
    content.ageItemSettings.maxProductionSpeed =
        itemSettings.Float("maxProductionSpeed", content.ageItemSettings.maxProductionSpeed);
    content.ageItemSettings.isTween = itemSettings.Bool("isTween", content.ageItemSettings.isTween);
    content.ageItemSettings.sliderAnimationTime = itemSettings.Float("sliderAnimationTime");
    content.ageItemSettings.sliderAnimationTarget = itemSettings.Float("sliderAnimationTarget");
    content.ageNames = game.StringLists("ageNames");
    content.ageButtonIcons = game.StringList("ageButtonIcons");
    content.ageBackgrounds = game.StringList("ageBackgrounds");
    content.ageMusics = game.StringList("ageMusics");
    content.ageCompletedSounds = game.StringList("ageCompletedSounds");
    // The readers are collected first so that their number is known before the first item is
    // stored, which lets the vector reserve its full size.
    const std::vector<ContentReader> items = game.Objects("ageItemData");
    // Ingredients point into this vector: it never grows once they are resolved.
    content.ageItemData.reserve(items.size());
    for (const ContentReader& entry : items) {
        ReadAgeItem(entry);
    }
    // Positions are checked before the links are made, because ResolveIngredients finds an item by
    // its written age and index. FindUnlockNeeds also relies on the order, as it takes the item
    // before each one in the list as its predecessor.
    ContentChecks::CheckItemPositions(content);
    ResolveIngredients(game);
    FindUnlockNeeds();

    for (const ContentReader& entry : game.Objects("boostData")) {
        content.boostData.push_back(ReadBoost(entry));
    }
    const ContentReader diamond = game.Object("diamond");
    content.diamond.price = diamond.Int("price");
    content.diamond.mines = diamond.IntList("mines");
    content.diamond.unlockedSprite = diamond.String("unlockedSprite");
    content.diamond.lockedSprite = diamond.String("lockedSprite");

    // The true makes the list optional: without an "offers" key there are simply no offers. A key
    // that is present but is not a list still fails.
    for (const ContentReader& entry : game.Objects("offers", true)) {
        content.offers.push_back(ReadOffer(entry));
    }

    // Roles named in the file replace the picture held for that role; roles it does not name keep
    // what the content already had.
    for (const auto& [role, picture] : game.TextMap("screenPictures")) {
        content.screenPictures[role] = picture;
    }
    for (const ContentReader& entry : game.Objects("sounds")) {
        content.sounds.push_back(ReadSound(entry));
    }
    RewardsReader::Read(game, content);
    ReadAdverts(game);
    ReadCounts(game);
    ReadTexts(game);
}

// Collects the sizes that saves are laid out by. Some are counted from lists already read and
// others are taken from the "storeCounts" object, so this must run after the mines, boosts,
// offers, age musics and age items are in place.
void ContentLoader::ReadCounts(const ContentReader& game) {
    const ContentReader counts = game.Object("storeCounts");
    SaveContentCounts& store = content.storeCounts;
    store.mineSize = static_cast<int>(content.mines.size());
    store.boostSize = static_cast<int>(content.boostData.size());
    store.chestSize = counts.Int("chestSize");
    store.maxActiveMission = counts.Int("maxActiveMission");
    store.clothesSize = counts.Int("clothesSize");
    // Kept in the counts only to be checked against the list.
    store.offerSize = counts.Int("offerSize", static_cast<int>(content.offers.size()));
    store.collectionSize = counts.Int("collectionSize");
    store.equippableClothesSize = counts.Int("equippableClothesSize");
    store.languages = game.StringList("languages");
    // There is one counter for each age, and the number of ages is taken from the length of
    // ageMusics. With three musics and items of ages 0, 0 and 1, the result is 2, 1, 0.
    store.ageItemSize.assign(content.ageMusics.size(), 0);
    for (const AgeData& item : content.ageItemData) {
        // The age comes straight from the file, so it is tested before it serves as an index. An
        // item whose age has no counter is left out of the count instead of writing outside the
        // vector.
        if (item.age >= 0 && item.age < static_cast<int>(store.ageItemSize.size())) {
            ++store.ageItemSize[static_cast<std::size_t>(item.age)];
        }
    }
}

// The whole "adverts" object may be left out, and so may each key inside it; in both cases the
// defaults in Content stay.
void ContentLoader::ReadAdverts(const ContentReader& game) {
    if (!game.Has("adverts")) {
        return;
    }
    const ContentReader adverts = game.Object("adverts");
    content.adverts.storeID = adverts.String("storeID", content.adverts.storeID);
    content.adverts.testMode = adverts.Bool("testMode", content.adverts.testMode);
}

// Fields read with a second argument may be left out of the entry; the others must be present or
// the load stops. The unlocker fields are optional, so an ordinary mine does not have to mention
// them.
void ContentLoader::ReadMine(const ContentReader& entry) {
    MineData mine;
    mine.index = entry.Int("index");
    mine.mineName = entry.String("mineName");
    mine.baseClickProduction = entry.Float("baseClickProduction");
    mine.baseAutoProduction = entry.Float("baseAutoProduction");
    mine.baseClickCost = entry.Float("baseClickCost");
    mine.baseAutoCost = entry.Float("baseAutoCost");
    mine.clickCostMultiplier = entry.Float("clickCostMultiplier");
    mine.autoCostMultiplier = entry.Float("autoCostMultiplier");
    mine.nextItemUnlockLevel = entry.Int("nextItemUnlockLevel");
    mine.icon = entry.String("icon");
    mine.particleIcon = entry.String("particleIcon", "");
    mine.particleIndex = entry.Int("particleIndex", 0);
    mine.textParticleMaterial = entry.String("textParticleMaterial", "");
    mine.animationData = ReadAnimation(entry.Object("animationData"));
    mine.isAgeUnlocker = entry.Bool("isAgeUnlocker", false);
    mine.ageUnlockLevel = entry.Int("ageUnlockLevel", 0);
    mine.clickSounds = entry.StringList("clickSounds");
    mine.topText = entry.StringList("topText");
    mine.mainText = entry.StringList("mainText");
    mine.product = entry.StringList("product");
    content.mines.push_back(mine);

    // Pushed in the same call as the mine itself, so that mineSettings[i] belongs to mines[i].
    // Adding to one list without the other would shift the settings of the mines that follow.
    content.mineSettings.push_back(
        {entry.IntList("levelUpMultipliers"), entry.StringList("popSounds")});
}

AnimationData ContentLoader::ReadAnimation(const ContentReader& entry) {
    AnimationData animation;
    animation.frames = entry.StringList("frames");
    animation.duration = entry.Float("duration");
    animation.delay = entry.Float("delay", 0.0f);
    animation.isLoop = entry.Bool("isLoop", false);
    return animation;
}

// Stores the item's own fields and sets its ingredients aside as plain numbers. They cannot become
// pointers yet, because ResolveIngredients tests them against the items already passed.
void ContentLoader::ReadAgeItem(const ContentReader& entry) {
    AgeData item;
    item.age = entry.Int("age");
    item.index = entry.Int("index");
    item.ageItemName = entry.String("ageItemName");
    item.baseProduction = entry.Float("baseProduction");
    item.baseProductionTime = entry.Float("baseProductionTime");
    item.productionTimeMultiplier = entry.Float("productionTimeMultiplier");
    item.baseCostMines = entry.FloatList("baseCostMines");
    item.costMultiplierMines = entry.FloatList("costMultiplierMines");
    item.baseCostAges = entry.FloatList("baseCostAges");
    item.costMultiplierAges = entry.FloatList("costMultiplierAges");
    item.isAgeUnlocker = entry.Bool("isAgeUnlocker", false);
    item.nextItemUnlockLevel = entry.Int("nextItemUnlockLevel");
    item.nextItemSprite = entry.String("nextItemSprite");
    item.icon = entry.String("icon");
    item.background = entry.String("background");
    item.info = entry.String("info");
    item.upgradeButton = entry.String("upgradeButton");
    item.sliderBackgroundColor = entry.Colour("sliderBackgroundColor");
    item.fillColor = entry.Colour("fillColor");
    item.fullSliderColor = entry.Colour("fullSliderColor");
    item.topText = entry.StringList("topText");
    item.mainText = entry.StringList("mainText");
    content.ageItemData.push_back(item);

    // Pushed even when the list is empty, as is the list of ages below. Both stay in step with
    // ageItemData, so position i in each of the three belongs to the same item.
    mineIngredients.push_back(entry.IntList("mines"));
    std::vector<std::pair<int, int>> ages;
    for (const ContentReader& ingredient : entry.Objects("ages")) {
        ages.emplace_back(ingredient.Int("age"), ingredient.Int("index"));
    }
    ageIngredients.push_back(ages);
}

// Works out what must be reached before each age item opens. An item depends on the one just
// before it in the list, also across the border between two ages; the first item depends on a mine
// instead.
void ContentLoader::FindUnlockNeeds() {
    const MineData* opener = nullptr;
    // There is no early exit, so if several mines are marked as age unlockers, the last one
    // counts.
    for (const MineData& mine : content.mines) {
        if (mine.isAgeUnlocker) {
            opener = &mine;
        }
    }
    const AgeData* previous = nullptr;
    for (AgeData& item : content.ageItemData) {
        // Item 3, for example, shows the icon and text of item 2 and needs item 2's
        // nextItemUnlockLevel. The first item takes the mine's ageUnlockLevel, and if no mine is
        // marked it keeps its default need.
        if (previous != nullptr) {
            item.unlockNeed = {previous->icon, previous->topText, previous->nextItemUnlockLevel};
        } else if (opener != nullptr) {
            item.unlockNeed = {opener->icon, opener->topText, opener->ageUnlockLevel};
        }
        previous = &item;
    }
}

// Replaces the ingredient numbers with pointers into content.mines and content.ageItemData.
// Neither vector may grow or be reordered afterwards, or the pointers would dangle or name the
// wrong entry.
void ContentLoader::ResolveIngredients(const ContentReader& game) {
    std::map<std::pair<int, int>, std::size_t> positions;
    for (std::size_t i = 0; i < content.ageItemData.size(); ++i) {
        AgeData& item = content.ageItemData[i];
        const std::string entry = "ageItemData[" + std::to_string(i) + "]";
        const std::vector<int>& mines = mineIngredients[i];
        for (std::size_t m = 0; m < mines.size(); ++m) {
            // A mine is named by its position in the mines list, so with five mines only 0 to 4
            // pass. The test comes before the cast to an unsigned index, where a negative number
            // would turn into a huge one.
            if (mines[m] < 0 || mines[m] >= static_cast<int>(content.mines.size())) {
                game.Fail(entry + ".mines[" + std::to_string(m) + "]",
                          "is " + std::to_string(mines[m]) + ", which is no mine");
            }
            item.mines.push_back(&content.mines[static_cast<std::size_t>(mines[m])]);
        }
        const auto& ages = ageIngredients[i];
        for (std::size_t a = 0; a < ages.size(); ++a) {
            // The map holds only the items handled so far. An item that names itself or a later
            // item is therefore not found, which keeps the ingredient links free of circles.
            const auto found = positions.find(ages[a]);
            if (found == positions.end()) {
                game.Fail(entry + ".ages[" + std::to_string(a) + "]",
                          "is age " + std::to_string(ages[a].first) + " item " +
                              std::to_string(ages[a].second) + ", which is no earlier item");
            }
            item.ages.push_back(&content.ageItemData[found->second]);
        }
        // Added only after the item's own ingredients are resolved; done earlier, an item could be
        // its own ingredient. If an age and index pair came twice, emplace would keep the first
        // position.
        positions.emplace(std::make_pair(item.age, item.index), i);
    }
}

BoostData ContentLoader::ReadBoost(const ContentReader& entry) {
    BoostData boost;
    // Kept as a plain int until it is known to match an enumerator; only then is it cast to
    // MultiplierType.
    const int type = entry.Int("type");
    if (type != static_cast<int>(MultiplierType::Mines) &&
        type != static_cast<int>(MultiplierType::Ages)) {
        entry.Fail(entry.Entry("type"), "is not 0 (mines) or 1 (ages)");
    }
    boost.type = static_cast<MultiplierType>(type);
    boost.boostValue = entry.Float("boostValue");
    boost.price = entry.Int("price");
    boost.icon = entry.String("icon");
    boost.text = entry.StringList("text");
    return boost;
}

OfferData ContentLoader::ReadOffer(const ContentReader& entry) {
    OfferData offer;
    offer.index = entry.Int("index");
    const int type = entry.Int("type");
    // A range test is enough as long as the offer types are numbered without gaps from MineBoost
    // to Chest. A type added after Chest needs this bound and the message changed with it.
    if (type < static_cast<int>(OfferType::MineBoost) ||
        type > static_cast<int>(OfferType::Chest)) {
        entry.Fail(entry.Entry("type"),
                   "is not 0 (mine boost), 1 (age boost), 2 (gold), 3 (clothes) or 4 (chest)");
    }
    offer.type = static_cast<OfferType>(type);
    offer.activeTime = entry.Float("activeTime");
    offer.nextOfferTime = entry.Float("nextOfferTime");
    offer.count = entry.Float("count", offer.count);
    offer.img = entry.String("img");
    offer.ageMaxTime = entry.Float("ageMaxTime", offer.ageMaxTime);
    offer.ageTimeUnit = entry.Float("ageTimeUnit", offer.ageTimeUnit);
    offer.offerName = entry.StringList("offerName");
    offer.offerMainText = entry.StringList("offerMainText");
    offer.offerWatchedText = entry.StringList("offerWatchedText");
    return offer;
}

SoundData ContentLoader::ReadSound(const ContentReader& entry) {
    SoundData sound;
    sound.name = entry.String("name");
    sound.loop = entry.Bool("loop", false);
    sound.baseVolume = entry.Float("baseVolume", sound.baseVolume);
    // The "voices" key is required, but an empty list passes here and gives a sound without
    // voices.
    for (const ContentReader& voice : entry.Objects("voices")) {
        sound.voices.push_back(ReadVoice(voice));
    }
    return sound;
}

SynthVoice ContentLoader::ReadVoice(const ContentReader& entry) {
    // Built on the first call and shared by later ones. The names are matched exactly, so "Sine"
    // is refused.
    static const std::map<std::string, Synth::Wave> waveforms = {
        {"sine", Synth::Wave::Sine},
        {"square", Synth::Wave::Square},
        {"triangle", Synth::Wave::Triangle},
        {"saw", Synth::Wave::Saw},
        {"noise", Synth::Wave::Noise}};
    SynthVoice voice;
    const auto waveform = waveforms.find(entry.String("waveform"));
    if (waveform == waveforms.end()) {
        entry.Fail(entry.Entry("waveform"), "is not sine, square, triangle, saw or noise");
    }
    voice.waveform = waveform->second;
    voice.volume = entry.Float("volume", voice.volume);
    voice.attack = entry.Float("attack", voice.attack);
    voice.release = entry.Float("release", voice.release);
    const float step = entry.Float("step");
    // Tested before the notes are parsed, so the parser is never given a step of zero or less.
    if (step <= 0.0f) {
        entry.Fail(entry.Entry("step"), "is not positive");
    }
    const SynthNotation::Result notes = SynthNotation::Parse(entry.String("notes"), step);
    // badToken is set when some part of the notes could not be read. It is quoted in the message
    // so that the faulty note can be found in a long text.
    if (notes.badToken) {
        entry.Fail(entry.Entry("notes"), "holds \"" + *notes.badToken + "\", which is not a note");
    }
    voice.notes = notes.notes;
    return voice;
}

// Loads one file per listed language. Names, localizations and tables each gain one element per
// pass, so a single index picks the same language in all of them and in the languages list.
void ContentLoader::ReadTexts(const ContentReader& game) {
    content.texts.languages = game.StringList("languages");
    for (const std::string& language : content.texts.languages) {
        // The entry in the list is also the file name: "en" is read from texts/en.json. A language
        // listed without its file stops the load.
        const std::string file = "texts/" + language + ".json";
        const std::string shown = ContentReader::ShownName(folder, file);
        const nlohmann::json json =
            ContentReader::ParseFile(std::filesystem::path(folder) / file, shown);
        const ContentReader reader(json, shown, "");
        content.texts.names.push_back(reader.String("language"));
        content.texts.localizations.push_back(reader.String("localization", ""));
        std::map<std::string, std::string> table;
        for (const auto& [key, text] : reader.TextMap("texts")) {
            table[key] = text;
        }
        content.texts.tables.push_back(table);
    }
}

void ContentLoader::ReadPictures() {
    const std::string shown = ContentReader::ShownName(folder, "pictures.json");
    const nlohmann::json json =
        ContentReader::ParseFile(std::filesystem::path(folder) / "pictures.json", shown);
    // The unnamed reader is gone before the loop body first runs. Its entries remain usable
    // because each keeps its own file name and path and points into json, which lives until the
    // end of the method.
    for (const ContentReader& entry : ContentReader(json, shown, "").Objects("pictures")) {
        const PictureRecipe recipe = ReadPicture(entry);
        // An empty text means that the recipe can be drawn. This is tested before Add, so a faulty
        // recipe never gets into the book.
        const std::string fault = PictureBook::Check(recipe);
        if (!fault.empty()) {
            entry.Fail(entry.Path(), "(\"" + recipe.name + "\") cannot be drawn: " + fault);
        }
        // Add returns false when the name is already taken, which makes a repeated name a fault
        // instead of a silent replacement.
        if (!content.pictures.Add(recipe)) {
            entry.Fail(entry.Entry("name"),
                       "\"" + recipe.name + "\" is used by an earlier picture");
        }
    }
}

PictureRecipe ContentLoader::ReadPicture(const ContentReader& entry) {
    static const std::map<std::string, PictureShape> shapes = {
        {"none", PictureShape::None},
        {"rect", PictureShape::Rect},
        {"rounded", PictureShape::RoundedRect},
        {"circle", PictureShape::Circle}};
    PictureRecipe recipe;
    recipe.name = entry.String("name");
    recipe.width = entry.Int("width", recipe.width);
    recipe.height = entry.Int("height", recipe.height);
    // A picture without a "shape" key becomes a rounded rectangle, while an unknown name is a
    // fault and does not fall back to it.
    const auto shape = shapes.find(entry.String("shape", "rounded"));
    if (shape == shapes.end()) {
        entry.Fail(entry.Entry("shape"), "is not none, rect, rounded or circle");
    }
    recipe.shape = shape->second;
    recipe.cornerRadius = entry.Float("cornerRadius", recipe.cornerRadius);
    // "color" paints it solid; "top" and "bottom" make a vertical gradient.
    if (entry.Has("color")) {
        recipe.SetSolid(entry.Colour("color"));
    } else {
        // Without "color" both ends of the gradient are required. When "color" is present these
        // two keys are not read at all, so a leftover "top" has no effect.
        recipe.top = entry.Colour("top");
        recipe.bottom = entry.Colour("bottom");
    }
    recipe.outlineWidth = entry.Float("outlineWidth", recipe.outlineWidth);
    recipe.outlineColor = entry.Colour("outlineColor", recipe.outlineColor);
    recipe.emoji = entry.String("emoji", "");
    recipe.emojiScale = entry.Float("emojiScale", recipe.emojiScale);
    recipe.text = entry.String("text", "");
    recipe.textColor = entry.Colour("textColor", recipe.textColor);
    recipe.textSize = entry.Float("textSize", recipe.textSize);
    return recipe;
}
