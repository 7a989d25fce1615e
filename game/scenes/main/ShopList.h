#pragma once

#include "game/scenes/main/MainViews.h"

#include <string>

// The pieces of the shop's list, for the builders that add rows to it.
inline constexpr float ShopRowWidth = 1000.0f;
// A heading showing the screen text `key`.
View& ShopHeading(MainViews& views, View& list, const std::string& key);
// A row as wide as the list, on the rows' background.
View& ShopRow(View& parent, const std::string& name, const Content& content, float height);
