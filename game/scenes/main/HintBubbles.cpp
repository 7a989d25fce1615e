/*
 * Makes one hidden bubble per hint in the content, all at the same spot in a stretched layer, and
 * records them in content order, so an index into `views.hints` matches the one in
 * `content.hints`.
 */
#include "game/scenes/main/HintBubbles.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

namespace {

constexpr Vec2 BubbleSize{940.0f, 250.0f};
// Under the top bar, over the first row of a screen or a panel.
constexpr float BubbleTop = TopBarHeight + 60.0f;

} // namespace

void BuildHints(MainViews& views, const Content& content) {
    View& layer = Stretch(views.root->CreateChild("hints"));
    for (const HintData& hint : content.hints) {
        View& bubble =
            Picture(layer, hint.id, {}, BubbleSize, content.ScreenPicture("tutorialBubble"));
        // Anchor and pivot are both at the top centre, so the offset is the gap between the
        // layer's top and the bubble's.
        bubble.SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetPosition({0.0f, -BubbleTop});
        FixedLabel(views.fixedTexts, bubble, "text", hint.text, {}, {BubbleSize.x - 80.0f, 210.0f},
                   44.0f)
            .text->color = BubbleTextColor;
        bubble.Hide();
        views.hints.push_back(&bubble);
    }
}
