#pragma once

class View;

// A vertically scrolling list: the view carrying it is the viewport, `content` (a descendant,
// usually a fitContent layout group anchored to the top) moves inside it. The normalised
// position is 1 at the top and 0 at the bottom; it is read from and written to the content's
// anchored y, so it always matches what is drawn.
class ScrollView {
  public:
    View* content = nullptr;

    float VerticalNormalizedPosition() const;
    // Clamped to 0..1; with content no taller than the viewport the list stays at its top.
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by dy reference pixels (a finger dragging up), clamped to its range.
    void ScrollBy(float dy);
    // How far the content can move: its height beyond the viewport's, at least 0.
    float ScrollRange() const;

    View* viewport() const { return viewport_; }

  private:
    friend class View;
    View* viewport_ = nullptr;
};
