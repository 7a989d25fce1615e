#pragma once

#include "engine/ui/ScrollMotion.h"

class View;

// A vertically scrolling list: the view carrying it is the viewport, `content` (a descendant,
// usually a fitContent layout group anchored to the top) moves inside it. The normalised
// position is 1 at the top and 0 at the bottom; it is read from and written to the content's
// anchored y, so it always matches what is drawn. A finger drags it through Grab, DragBy and
// Release (the pointer router's side), after which it may coast, give at its ends and spring
// back (ScrollMotion): Advance moves it on by a frame.
class ScrollView {
  public:
    View* content = nullptr;

    // The list that scrolls view: its own, else its nearest ancestor's; nullptr for none.
    static ScrollView* Of(View& view);

    float VerticalNormalizedPosition() const;
    // Clamped to 0..1; with content no taller than the viewport the list stays at its top.
    // Stops any motion.
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by dy reference pixels (a wheel turned towards the player), clamped
    // to its range; stops any motion.
    void ScrollBy(float dy);
    // How far the content can move: its height beyond the viewport's, at least 0.
    float ScrollRange() const;
    // The list's units per reference pixel of the screen, whatever scales sit above it.
    float ScreenScale() const;

    void Grab();
    // The finger moved the content up by dy of the list's units.
    void DragBy(float dy);
    void Release();
    // Glides the content so that item, a view inside it, shows whole (its top first when it is
    // taller than the viewport).
    void ScrollIntoView(const View& item);
    // One frame of motion; false once the list rests.
    bool Advance(float dt);
    bool moving() const { return motion_.moving(); }
    bool held() const { return motion_.held(); }
    const ScrollMotion& motion() const { return motion_; }

    View* viewport() const { return viewport_; }

  private:
    friend class View;
    float position() const;
    void SetPosition(float position);

    View* viewport_ = nullptr;
    ScrollMotion motion_;
};
