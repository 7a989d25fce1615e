/*
 * Builds, rearranges, searches, copies and prunes a tree of views in which a parent holds its
 * children by unique_ptr and a child points back by raw pointer. New and moved views join through
 * AddChild, which sets that back pointer and carries pending-removal flags upwards. Removal takes
 * two steps: Destroy marks a view and flags the path above it, then SweepDestroyed follows the
 * flags down and frees the marked subtrees. Cloning also has two passes, one copying views and one
 * redirecting pointers into the copy.
 */
#include "engine/ui/View.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {
// Starts at 1, so no view has serial 0. Clones go through the constructor too and get fresh
// serials.
std::uint64_t nextSerial = 1;
} // namespace

View::View(std::string name) : name(std::move(name)), serial_(nextSerial++) {}

View::~View() = default;

Image& View::AddImage() {
    return image ? *image : image.emplace();
}
Text& View::AddText() {
    return text ? *text : text.emplace();
}
Button& View::AddButton() {
    return button ? *button : button.emplace();
}
PanelGroup& View::AddPanelGroup() {
    return panelGroup ? *panelGroup : panelGroup.emplace();
}
Particles& View::AddParticles() {
    return particles ? *particles : particles.emplace();
}
LayoutGroup& View::AddLayoutGroup() {
    return layoutGroup ? *layoutGroup : layoutGroup.emplace();
}
Dismissable& View::AddDismissable() {
    return dismissable ? *dismissable : dismissable.emplace();
}

// viewport_ is set once, on creation; a repeated call returns the same part with its settings
// kept.
ScrollView& View::AddScrollView() {
    if (!scrollView_) {
        scrollView_.emplace().viewport_ = this;
    }
    return *scrollView_;
}

View& View::SetAnchors(Vec2 min, Vec2 max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
    return *this;
}

View& View::SetAnchor(Vec2 anchor) {
    return SetAnchors(anchor, anchor);
}

View& View::SetPivot(Vec2 pivot) {
    rect.pivot = pivot;
    return *this;
}

View& View::SetPosition(Vec2 anchoredPosition) {
    rect.anchoredPosition = anchoredPosition;
    return *this;
}

View& View::SetSize(Vec2 sizeDelta) {
    rect.sizeDelta = sizeDelta;
    return *this;
}

bool View::activeInHierarchy() const {
    for (const View* v = this; v != nullptr; v = v->parent_) {
        if (!v->active_) {
            return false;
        }
    }
    return true;
}

View* View::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(i)].get();
}

int View::siblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    // Cannot miss while children_ still holds this view, but a slot already moved from compares as
    // null.
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

View* View::Find(std::string_view childName) const {
    for (const auto& child : children_) {
        if (child->name == childName) {
            return child.get();
        }
        // A whole branch is searched before the next sibling, so a match under child 0 beats child
        // 1 itself.
        if (View* found = child->Find(childName)) {
            return found;
        }
    }
    return nullptr;
}

View* View::FindBySerial(std::uint64_t serial) {
    if (serial_ == serial) {
        return this;
    }
    for (const auto& child : children_) {
        if (View* found = child->FindBySerial(serial)) {
            return found;
        }
    }
    return nullptr;
}

bool View::IsDescendantOf(const View& ancestor) const {
    for (const View* v = parent_; v != nullptr; v = v->parent_) {
        if (v == &ancestor) {
            return true;
        }
    }
    return false;
}

void View::Destroy() {
    destroyPending_ = true;
    // The flag speaks of what lies below a view, so flagging starts at the parent.
    if (parent_ != nullptr) {
        parent_->MarkSweepPath();
    }
}

void View::MarkSweepPath() {
    // Stops at the first flagged view, because everything above it is flagged already.
    for (View* v = this; v != nullptr && !v->sweepBelow_; v = v->parent_) {
        v->sweepBelow_ = true;
    }
}

View& View::AddChild(std::unique_ptr<View> child) {
    assert(!walking() && "views added while the tree is walked");
    // A detached subtree may bring marks with it. Without flags on its new ancestors the sweep
    // would never reach them.
    if (child->destroyPending_ || child->sweepBelow_) {
        MarkSweepPath();
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

View& View::CreateChild(std::string childName) {
    return AddChild(std::make_unique<View>(std::move(childName)));
}

bool View::SetParent(View& newParent) {
    assert(!walking() && "a view moved while the tree is walked");
    // Moving a view under its own descendant would cut the branch off the tree and leave it owning
    // itself.
    if (&newParent == this || newParent.IsDescendantOf(*this)) {
        return false;
    }
    if (parent_ == nullptr) {
        // A root is owned by its scene, not by a parent; it cannot be handed over from here.
        return false;
    }
    auto& siblings = parent_->children_;
    // The index is taken before the move below, since siblingIndex finds this view by the pointer
    // in its slot.
    const auto it = siblings.begin() + siblingIndex();
    std::unique_ptr<View> self = std::move(*it);
    siblings.erase(it);
    newParent.AddChild(std::move(self));
    return true;
}

void View::SetSiblingIndex(int index) {
    assert(!walking() && "views reordered while the tree is walked");
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = siblingIndex();
    // The target counts positions after the erase: moving A to 2 in A B C D leaves B C D, and the
    // insert gives B C A D.
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void View::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0);
}

std::unique_ptr<View> View::CloneInto(std::vector<std::pair<const View*, View*>>& map) const {
    auto copy = std::make_unique<View>(name);
    copy->rect = rect;
    copy->scale = scale;
    copy->rotation = rotation;
    copy->image = image;
    copy->text = text;
    copy->button = button;
    copy->panelGroup = panelGroup;
    copy->particles = particles;
    copy->layoutGroup = layoutGroup;
    copy->dismissable = dismissable;
    copy->scrollView_ = scrollView_;
    copy->active_ = active_;
    // The pointer stays good when the unique_ptr moves into its parent, as the view itself does
    // not move. Pending-removal marks are not copied.
    map.emplace_back(this, copy.get());
    for (const auto& child : children_) {
        copy->AddChild(child->CloneInto(map));
    }
    return copy;
}

std::unique_ptr<View> View::Clone() const {
    std::vector<std::pair<const View*, View*>> map;
    auto copy = CloneInto(map);
    // Null matches no entry, so an unset pointer stays null.
    const auto remap = [&map](View* original) {
        for (const auto& [from, to] : map) {
            if (from == original) {
                return to;
            }
        }
        return original; // outside the copied subtree: keep pointing at the same view
    };
    // Must follow the full copy: a close control may sit in a branch copied later than the view
    // that names it.
    for (const auto& entry : map) {
        View* v = entry.second;
        if (v->scrollView_) {
            v->scrollView_->viewport_ = v;
            v->scrollView_->content = remap(v->scrollView_->content);
        }
        if (v->dismissable) {
            v->dismissable->closeControl = remap(v->dismissable->closeControl);
        }
    }
    return copy;
}

View& Instantiate(const View& tmpl, View& parent) {
    View& copy = parent.AddChild(tmpl.Clone());
    copy.SetActive(true);
    return copy;
}

std::size_t SweepDestroyed(View& root) {
    assert(!View::walking() && "views removed while the tree is walked");
    // Clears the flag on the way down; an unflagged branch ends here without a look at its
    // children.
    if (!std::exchange(root.sweepBelow_, false)) {
        return 0;
    }
    std::size_t removed = 0;
    auto& children = root.children_;
    for (auto it = children.begin(); it != children.end();) {
        if ((*it)->destroyPending_) {
            // Frees the whole subtree and counts it as one, whatever marks lie inside it.
            it = children.erase(it);
            ++removed;
        } else {
            removed += SweepDestroyed(**it);
            ++it;
        }
    }
    return removed;
}
