/*
 * Makes the headings and rows shared by the shop's builders, anchored to the top centre of their
 * parent and `ShopRowWidth` wide.
 */
#include "game/scenes/main/ShopList.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

View& ShopHeading(MainViews& views, View& list, const std::string& key) {
    View& heading = list.CreateChild(key + "Heading");
    heading.SetAnchor({0.5f, 1.0f}).SetSize({ShopRowWidth, 90.0f});
    Text& text = heading.AddText();
    text.size = 56.0f;
    text.color = TextColor;
    // The text itself is not set here: the label is only listed with its key.
    views.fixedTexts.emplace_back(&heading, key);
    return heading;
}

View& ShopRow(View& parent, const std::string& name, const Content& content, float height) {
    View& row = parent.CreateChild(name);
    row.SetAnchor({0.5f, 1.0f}).SetSize({ShopRowWidth, height});
    // Only the background is added; a caller that wants the whole row pressable adds the button
    // itself.
    Image& image = row.AddImage();
    image.color = RowColor;
    image.picture = content.ScreenPicture("rowBackground");
    return row;
}
