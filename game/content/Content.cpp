/*
 * Lookups over the loaded content by plain search, each answering an unknown key with an empty
 * result.
 */
#include "game/content/Content.h"

std::vector<const AgeData*> Content::ItemsOfAge(int age) const {
    std::vector<const AgeData*> items;
    for (const AgeData& item : ageItemData) {
        if (item.age == age) {
            // Points into ageItemData, so the result holds only while that vector is left
            // unchanged.
            items.push_back(&item);
        }
    }
    return items;
}

const SoundData* Content::FindSound(const std::string& name) const {
    for (const SoundData& sound : sounds) {
        if (sound.name == name) {
            return &sound;
        }
    }
    return nullptr;
}

std::string Content::ScreenPicture(const std::string& role) const {
    const auto found = screenPictures.find(role);
    return found == screenPictures.end() ? std::string() : found->second;
}
