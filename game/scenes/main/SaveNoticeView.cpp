/*
 * Builds the hidden notice about save problems and returns its views to the caller, which has to
 * drive them: nothing here shows the notice or gives its close button a listener. `views` supplies
 * the root and collects the fixed texts.
 */
#include "game/scenes/main/SaveNoticeView.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/scenes/main/Widgets.h"

using namespace widgets;

namespace {

constexpr Color NoticeColor{150, 40, 32, 255};

} // namespace

SaveNotice::Views BuildSaveNotice(MainViews& views, const Content& content) {
    // On the root, over the popups too: a save problem matters more than any of them.
    SaveNotice::Views notice;
    View& panel = Panel(*views.root, "saveNotice", {0.0f, -560.0f}, {1000.0f, 300.0f}, NoticeColor,
                        content.ScreenPicture("popupBackground"));
    notice.notice = &panel;
    notice.saveFailedTitle =
        &FixedLabel(views.fixedTexts, panel, "saveFailedTitle", "Your progress could not be saved",
                    {0.0f, 90.0f}, {940.0f, 80.0f}, 52.0f);
    // Takes the same place as the title above, so the two must not be shown together.
    notice.keptAsideTitle =
        &FixedLabel(views.fixedTexts, panel, "keptAsideTitle", "A damaged save file was kept aside",
                    {0.0f, 90.0f}, {940.0f, 80.0f}, 52.0f);
    // Left out of `fixedTexts` and built empty, because the file and reason are known only when a
    // problem occurs. It spans 45 to -55, between the titles, which end at 50, and the close
    // button, which starts at -60.
    notice.detailText =
        &Label(panel, "saveNoticeDetail", {0.0f, -5.0f}, {940.0f, 100.0f}, 34.0f, DimTextColor);
    View& close = Panel(panel, "saveNoticeClose", {0.0f, -100.0f}, {300.0f, 80.0f}, ButtonColor,
                        content.ScreenPicture("button"));
    FixedLabel(views.fixedTexts, close, "saveNoticeCloseText", "Close", {}, {300.0f, 80.0f}, 44.0f);
    notice.closeButton = &close;
    close.AddButton();
    panel.Hide();
    return notice;
}
