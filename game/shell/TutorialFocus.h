#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

struct TutorialOverlay;
class View;

// Lays out the shown tutorial overlay around the control it points at, each frame, since that
// control moves (lists scroll, screens slide): the dim covers the screen but the control, a
// frame rings the control, and the sentence sits beside it on the side with room. The dim
// takes no presses: the player may still do anything, and the control is never covered.
// A control scrolled out of its list is brought into view when its overlay shows. A step that
// asks for a purchase says to keep tapping while the control cannot be paid, beside the price
// in red, and asks for the purchase with the price in green once it can.
// While a panel is open over the screens the tutorial steps aside, and comes back when it closes.
class TutorialFocus : public Component {
  public:
    // An overlay's views: four dims, the frame and the bubble with the sentence; on a step
    // that asks for a purchase, the sentence while it cannot be paid and the price's label.
    struct Parts {
        View* overlay = nullptr;
        View* dimTop = nullptr;
        View* dimBottom = nullptr;
        View* dimLeft = nullptr;
        View* dimRight = nullptr;
        View* frame = nullptr;
        View* bubble = nullptr;
        View* text = nullptr;
        View* waitText = nullptr;
        View* price = nullptr;
    };

    static constexpr float Margin = 16.0f;
    static constexpr float BubbleGap = 30.0f;
    // The sentence keeps this share of the screen's height from the edge it is nearer.
    static constexpr float ClearOfMiddle = 0.42f;

    struct Views {
        const View* root = nullptr;
        // The parent of the overlays.
        View* layer = nullptr;
        // Panels that put the tutorial aside while open.
        std::vector<const View*> covers;
    };

    // overlays[i] points as authored[i] says.
    TutorialFocus(Views views, std::vector<Parts> overlays,
                  const std::vector<TutorialOverlay>& authored);

    // Where overlay i points now, on the reference screen; none when its target and fallback
    // are both hidden or off the screen.
    std::optional<Rect> FocusOf(std::size_t i) const;

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    bool IsCovered() const;
    std::optional<Rect> OnScreen(const std::string& path) const;
    void BringIntoView(const std::string& path);
    void ShowPurchase(const Parts& parts, const TutorialOverlay& overlay) const;
    void Layout(const Parts& parts, const std::optional<Rect>& focus) const;

    Views views;
    std::vector<Parts> overlays;
    const std::vector<TutorialOverlay>& authored;
    // The overlay whose target was last brought into view; none while none shows.
    std::optional<std::size_t> brought;
};
