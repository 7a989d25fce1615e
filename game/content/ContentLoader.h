#pragma once

#include "game/content/Content.h"
#include "game/content/ContentReader.h"

#include <string>
#include <utility>
#include <vector>

// Loads a content folder: game.json, pictures.json, progression.json and texts/<language>.json.
// Throws a ContentError naming the file, the entry and the rule at the first fault, reading or
// checking.
class ContentLoader {
  public:
    // The folder built into the program; --content overrides it.
    static std::string DefaultFolder();

    static Content Load(const std::string& folder);

  private:
    explicit ContentLoader(const std::string& folder);

    void ReadGame();
    void ReadAdverts(const ContentReader& game);
    void ReadCounts(const ContentReader& game);
    void ReadMine(const ContentReader& entry);
    static AnimationData ReadAnimation(const ContentReader& entry);
    void ReadAgeItem(const ContentReader& entry);
    void FindUnlockNeeds();
    void ResolveIngredients(const ContentReader& game);
    static BoostData ReadBoost(const ContentReader& entry);
    static OfferData ReadOffer(const ContentReader& entry);
    static SoundData ReadSound(const ContentReader& entry);
    static SynthVoice ReadVoice(const ContentReader& entry);
    void ReadTexts(const ContentReader& game);
    void ReadPictures();
    static PictureRecipe ReadPicture(const ContentReader& entry);

    std::string folder;
    Content content;
    // Ingredients as written, resolved to pointers once every item is read.
    std::vector<std::vector<int>> mineIngredients;
    std::vector<std::vector<std::pair<int, int>>> ageIngredients;
};
