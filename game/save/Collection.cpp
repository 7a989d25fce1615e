/*
 * Builds a collection whose pieces all start locked, four by default.
 */
#include "game/save/Collection.h"

Collection::Collection(int index) : index(index) {
    isPartUnlocked.assign(static_cast<std::size_t>(partSize), false);
}
