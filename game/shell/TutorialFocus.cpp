/*
 * Finds the active overlay each frame and arranges its dims, frame and bubble around the control
 * it names. Update drives it all: it hides the layer under open panels, scrolls a newly shown
 * target into view, refreshes the purchase text, then passes FocusOf's rect to Layout. Controls
 * are looked up by path every time, so a missing or hidden one simply yields no focus. Rects count
 * y downwards from the top of the reference screen.
 */
#include "game/shell/TutorialFocus.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"
#include "game/content/TutorialOverlay.h"
#include "game/economy/AgeItem.h"

#include <algorithm>
#include <utility>

namespace {

// Places a view anchored at its parent's top left by a rect on the reference screen.
void Place(View& view, const Rect& rect) {
    // View positions count y upwards, hence the minus: a rect at y 100 is placed at -100. Negative
    // sizes become zero, so a focus reaching past a screen edge leaves an empty dim there.
    view.SetAnchor({0.0f, 1.0f})
        .SetPivot({0.0f, 1.0f})
        .SetPosition({rect.x, -rect.y})
        .SetSize({std::max(0.0f, rect.width), std::max(0.0f, rect.height)});
}

} // namespace

// The authored overlays are held by reference and must outlive this component; there must be one
// for each entry of overlays.
TutorialFocus::TutorialFocus(Views views, std::vector<Parts> overlays,
                             const std::vector<TutorialOverlay>& authored)
    : views(std::move(views)), overlays(std::move(overlays)), authored(authored) {}

void TutorialFocus::Start() {
    Update(0.0f);
}

bool TutorialFocus::IsCovered() const {
    return std::any_of(views.covers.begin(), views.covers.end(),
                       [](const View* cover) { return cover != nullptr && cover->activeSelf(); });
}

void TutorialFocus::Update(float) {
    views.layer->SetActive(!IsCovered());
    std::optional<std::size_t> shown;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        // activeSelf ignores the parent, so an overlay still counts as shown while its layer is
        // hidden under a panel.
        if (!overlays[i].overlay->activeSelf()) {
            continue;
        }
        shown = i;
        // Done once per showing, or the player's own scrolling would be undone each frame. While
        // the layer is hidden it waits, and happens after the panel closes.
        if (brought != i && views.layer->activeSelf()) {
            BringIntoView(authored.at(i).target);
            brought = i;
        }
        ShowPurchase(overlays[i], authored.at(i));
        Layout(overlays[i], FocusOf(i));
    }
    if (!shown) {
        // Forgetting the overlay lets the same one bring its target into view again at its next
        // showing.
        brought.reset();
    }
}

void TutorialFocus::BringIntoView(const std::string& path) {
    if (View* target = path.empty() ? nullptr : FindPath(*views.root, path)) {
        engine().pointer().BringIntoView(*target);
    }
}

void TutorialFocus::ShowPurchase(const Parts& parts, const TutorialOverlay& overlay) const {
    // Overlays without these two views ask for no purchase.
    if (parts.waitText == nullptr || parts.price == nullptr) {
        return;
    }
    const View* target = FindPath(*views.root, overlay.target);
    const View* have = FindPath(*views.root, overlay.have);
    const View* price = FindPath(*views.root, overlay.price);
    if (target == nullptr || !target->button || have == nullptr || !have->text ||
        price == nullptr || !price->text) {
        return;
    }
    // The purchase control is pressable exactly while its price can be paid.
    const bool payable = target->button->interactable;
    parts.text->SetActive(payable);
    parts.waitText->SetActive(!payable);
    Text& shown = parts.price->AddText();
    // Both amounts are copied from the labels already on screen, so they match their notation:
    // "12" and "50" give "12 / 50".
    shown.text = have->text->text + " / " + price->text->text;
    shown.color = payable ? AgeItem::AffordableColor : AgeItem::UnaffordableColor;
}

std::optional<Rect> TutorialFocus::OnScreen(const std::string& path) const {
    if (path.empty()) {
        return std::nullopt;
    }
    const View* target = FindPath(*views.root, path);
    if (target == nullptr || !target->activeInHierarchy()) {
        return std::nullopt;
    }
    // The centre decides: a control partly past the edge still counts while its centre is on the
    // screen.
    const Rect rect = ScreenRect(*target);
    const Vec2 centre = rect.Center();
    if (centre.x < 0.0f || centre.x > ReferenceWidth || centre.y < 0.0f ||
        centre.y > ReferenceHeight) {
        return std::nullopt;
    }
    // Scrolled out of its list, it is hidden there even if the point is on the screen.
    View* holder = target->parent();
    const ScrollView* list = holder != nullptr ? ScrollView::Of(*holder) : nullptr;
    if (list != nullptr && list->viewport() != nullptr &&
        !ScreenRect(*list->viewport()).Contains(centre)) {
        return std::nullopt;
    }
    // A control of 100 by 50 at (200, 300) gives 132 by 82 at (184, 284).
    return Rect{rect.x - Margin, rect.y - Margin, rect.width + 2.0f * Margin,
                rect.height + 2.0f * Margin};
}

std::optional<Rect> TutorialFocus::FocusOf(std::size_t i) const {
    const TutorialOverlay& overlay = authored.at(i);
    if (std::optional<Rect> target = OnScreen(overlay.target)) {
        return target;
    }
    // The fallback serves when the target is missing, hidden or scrolled away.
    return OnScreen(overlay.fallback);
}

void TutorialFocus::Layout(const Parts& parts, const std::optional<Rect>& focus) const {
    const float w = ReferenceWidth;
    const float h = ReferenceHeight;
    View& bubble = *parts.bubble;
    // The bubble keeps its own size; Place writes the same size back, so it does not drift from
    // frame to frame.
    const Vec2 size = bubble.rect.sizeDelta;
    const float bubbleX = (w - size.x) * 0.5f;
    if (!focus) {
        // Without a focus one dim covers the whole screen, the other three shrink to nothing and
        // the bubble sits in the middle.
        Place(*parts.dimTop, {0.0f, 0.0f, w, h});
        for (View* dim : {parts.dimBottom, parts.dimLeft, parts.dimRight}) {
            Place(*dim, {});
        }
        parts.frame->Hide();
        Place(bubble, {bubbleX, (h - size.y) * 0.5f, size.x, size.y});
        return;
    }
    const Rect& r = *focus;
    const float bottom = r.y + r.height;
    const float right = r.x + r.width;
    // Top and bottom span the full width, left and right only the focus's height, so the dims meet
    // around the hole without overlapping.
    Place(*parts.dimTop, {0.0f, 0.0f, w, r.y});
    Place(*parts.dimBottom, {0.0f, bottom, w, h - bottom});
    Place(*parts.dimLeft, {0.0f, r.y, r.x, r.height});
    Place(*parts.dimRight, {right, r.y, w - right, r.height});
    parts.frame->Show();
    Place(*parts.frame, r);
    // On the side with more room, and no nearer the middle than ClearOfMiddle: a control's row
    // (the mine's tap control beside its upgrades) stays in sight.
    const bool above = r.Center().y > h * 0.5f;
    const float clear = h * ClearOfMiddle;
    // For a screen 1000 high, clear is 420. A focus from 700 to 800 puts the bubble's lower edge
    // at min(670, 580) = 580; one from 100 to 200 puts its top at max(230, 420) = 420.
    const float y =
        above ? std::min(r.y - BubbleGap, h - clear) - size.y : std::max(bottom + BubbleGap, clear);
    // The clamp keeps the bubble on the screen and needs it to be no taller than the screen.
    Place(bubble, {bubbleX, std::clamp(y, 0.0f, h - size.y), size.x, size.y});
}
