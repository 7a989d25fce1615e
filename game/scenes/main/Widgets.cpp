/*
 * Makes the views the screen builders are put together from, each function adding to the one
 * beneath it: Box places an empty view, Panel gives it an image, Picture makes that image ignore
 * presses, and Label and FixedLabel put text in a box. Stretch reworks a view already made, while
 * the column and scroll helpers let their rows decide the height. Each builder returns the new
 * view by reference, so calls can be nested.
 */
#include "game/scenes/main/Widgets.h"

#include "engine/ui/View.h"
#include "game/shell/Language.h"

namespace widgets {

View& Box(View& parent, const std::string& name, Vec2 position, Vec2 size) {
    View& view = parent.CreateChild(name);
    view.SetAnchor({0.5f, 0.5f}).SetPosition(position).SetSize(size);
    return view;
}

// The image keeps its default handling of presses; Picture is the variant that turns it off.
View& Panel(View& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
            const std::string& picture) {
    View& view = Box(parent, name, position, size);
    Image& image = view.AddImage();
    image.picture = picture;
    image.color = color;
    return view;
}

View& Picture(View& parent, const std::string& name, Vec2 position, Vec2 size,
              const std::string& picture) {
    View& view = Panel(parent, name, position, size, Color{}, picture);
    view.image->raycastTarget = false;
    return view;
}

View& Label(View& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
            Color color, TextAlignment alignment, const std::string& text) {
    View& view = Box(parent, name, position, size);
    Text& label = view.AddText();
    label.text = text;
    label.size = fontSize;
    label.color = color;
    label.alignment = alignment;
    return view;
}

View& FixedLabel(FixedTexts& texts, View& parent, const std::string& name, const std::string& key,
                 Vec2 position, Vec2 size, float fontSize, TextAlignment alignment) {
    View& label = Label(parent, name, position, size, fontSize, TextColor, alignment, key);
    // The list keeps a plain pointer to the label, so the label has to live as long as the list is
    // used.
    texts.emplace_back(&label, key);
    return label;
}

View& TwoColumnGrid(View& parent, const std::string& name, Vec2 position, Vec2 size, Vec2 cellSize,
                    float spacing) {
    View& box = Box(parent, name, position, size);
    LayoutGroup& grid = box.AddLayoutGroup();
    grid.direction = LayoutDirection::Grid;
    grid.columns = 2;
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    return box;
}

View& Stretch(View& view) {
    // Replaces any anchors, position and size set before; with the anchors at opposite corners, a
    // size of zero means exactly the parent's size.
    view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}).SetPosition({}).SetSize({});
    return view;
}

View& ScrollContent(View& list, const std::string& name, float spacing, float padding) {
    View& content = list.CreateChild(name);
    // Anchored and pivoted at the top edge, so added rows extend the content downwards and the
    // first row stays in place.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
    LayoutGroup& layout = content.AddLayoutGroup();
    layout.spacing = spacing;
    layout.padding.top = padding;
    layout.padding.bottom = padding;
    // The height comes from the rows, since no size is set on the content.
    layout.fitContent = true;
    list.AddScrollView().content = &content;
    return content;
}

View& AdvertSpinner(View& button, const std::string& picture) {
    View& loading = Stretch(Panel(button, "loading", {}, {}, DimmerColor));
    // The shade covers the whole button, so it must not catch the presses meant for it.
    loading.image->raycastTarget = false;
    // The spinner has to stay the first child of loading: AdButton turns whatever GetChild(0)
    // returns.
    Picture(loading, "spinner", {}, {96.0f, 96.0f}, picture);
    loading.Hide();
    return loading;
}

View& Column(View& parent, const std::string& name, float width, float spacing) {
    View& column = parent.CreateChild(name);
    // The height of 0 is only a start; fitContent sets it from the rows.
    column.SetAnchor({0.5f, 1.0f}).SetSize({width, 0.0f});
    LayoutGroup& layout = column.AddLayoutGroup();
    layout.spacing = spacing;
    layout.fitContent = true;
    return column;
}

View& Cover(View& parent, const std::string& name, const std::string& picture) {
    return Stretch(Panel(parent, name, {}, {}, CoverColor, picture));
}

void FollowLanguage(Language& language, const LanguageTexts& labels) {
    for (const auto& [label, texts] : labels) {
        language.AddPickedText(*label, texts);
    }
}

} // namespace widgets
