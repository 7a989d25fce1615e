#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Dismissable.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A node of the retained UI tree. A parent owns its children; components and other views hold
// plain pointers. Layout is in reference pixels of a 1080x1920 portrait screen, y up within a
// parent (see ViewLayout.h for rects on screen, which are y down). A view is drawn after its
// parent and after its earlier siblings, so later means on top.
//
// The tree must not change while it is walked: hit testing finishes before any click listener
// runs, and Destroy only marks a view; SweepDestroyed removes it at the end of the frame.
class View {
  public:
    explicit View(std::string name = {});
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    std::string name;
    RectLayout rect;
    Vec2 scale{1.0f, 1.0f};
    // Degrees about the axis out of the screen, anticlockwise as seen; drawing only, hits
    // ignore it.
    float rotation = 0.0f;

    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Button> button;
    std::optional<PanelGroup> panelGroup;
    std::optional<Particles> particles;
    std::optional<LayoutGroup> layoutGroup;
    std::optional<Dismissable> dismissable;

    // Each adds the part if missing and returns it.
    Image& AddImage();
    Text& AddText();
    Button& AddButton();
    ScrollView& AddScrollView();
    PanelGroup& AddPanelGroup();
    Particles& AddParticles();
    LayoutGroup& AddLayoutGroup();
    Dismissable& AddDismissable();
    ScrollView* scrollView() { return scrollView_ ? &*scrollView_ : nullptr; }
    const ScrollView* scrollView() const { return scrollView_ ? &*scrollView_ : nullptr; }

    // Placement shorthands for builders; each returns *this so they chain.
    View& SetAnchors(Vec2 min, Vec2 max);
    View& SetAnchor(Vec2 anchor); // min = max = anchor: a fixed-size view
    View& SetPivot(Vec2 pivot);
    View& SetPosition(Vec2 anchoredPosition);
    View& SetSize(Vec2 sizeDelta);

    void SetActive(bool active) { active_ = active; }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool activeSelf() const { return active_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;

    View* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when i is out of range.
    View* GetChild(int i) const;
    int siblingIndex() const;
    // The first descendant with this name, depth first, parents before children; not this view.
    View* Find(std::string_view childName) const;
    bool IsDescendantOf(const View& ancestor) const;

    // Adds as the last child and returns it.
    View& AddChild(std::unique_ptr<View> child);
    View& CreateChild(std::string childName);
    // Moves this view (with its subtree) to the end of newParent's children, keeping its
    // local layout. Moving under itself or its own descendant is refused.
    bool SetParent(View& newParent);
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Marks the view for removal at the end of the frame; until then it is still in the tree
    // but takes no presses.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

    // Held while a walk of the tree runs (drawing, hit tests, layout): adding, moving or
    // removing views meanwhile would pull the tree from under the walk, so debug builds stop
    // there. Marking for destruction is fine; the views go at the end of the frame.
    class WalkGuard {
      public:
        WalkGuard() { ++walks_; }
        ~WalkGuard() { --walks_; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
    };
    static bool walking() { return walks_ > 0; }

    // Unique for the run, never reused: a way to hold on to a view across frames without a
    // pointer that could dangle once the view is swept.
    std::uint64_t serial() const { return serial_; }
    // This view or the one under it with that serial; nullptr once it is gone.
    View* FindBySerial(std::uint64_t serial);

    // A deep copy of this subtree with every part; buttons come without listeners. Pointers
    // inside the subtree (a scroll view's content, a close control) point into the copy.
    std::unique_ptr<View> Clone() const;

  private:
    // Everything runs on the main loop: one count for every tree.
    static inline int walks_ = 0;
    std::unique_ptr<View> CloneInto(std::vector<std::pair<const View*, View*>>& map) const;
    // Marks this view and its ancestors as leading to a pending removal.
    void MarkSweepPath();

    bool active_ = true;
    bool destroyPending_ = false;
    // Something under this view waits for removal; the sweep follows only such views, so a
    // frame without removals costs no walk of the tree. Set here means set on every ancestor.
    bool sweepBelow_ = false;
    std::uint64_t serial_;
    View* parent_ = nullptr;
    std::vector<std::unique_ptr<View>> children_;
    std::optional<ScrollView> scrollView_;

    friend std::size_t SweepDestroyed(View& root);
};

// Copies the template last under parent and makes the copy active (a template is kept
// inactive only so that it is neither drawn nor pressed). Returns the copy.
View& Instantiate(const View& tmpl, View& parent);

// Removes every view marked by Destroy under root (root itself is the scene's to drop).
// Returns how many subtrees went.
std::size_t SweepDestroyed(View& root);
