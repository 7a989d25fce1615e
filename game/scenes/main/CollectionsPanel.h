#pragma once

#include "game/scenes/main/MainViews.h"

class Language;

// The collections under `collections`: a scrolling list whose rows the collection manager
// makes under `CollectionManager/container` from `CollectionManager/itemTemplate`. A row shows
// `icon`, `nameText`, `rewardText`, its four `pieceIcons`, and either the `collect` control or
// the `collected` mark once every piece is found.
void BuildCollectionsPanel(MainViews& views, const Content& content);
// The captions of the rows the collection manager made follow the player's language.
void WireCollectionsPanel(const MainViews& views, Language& language);
