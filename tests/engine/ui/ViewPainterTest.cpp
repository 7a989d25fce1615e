/*
 * Checks which parts of the window a painter redraws and which draw commands it returns. The
 * damage tests paint a scene, change something in it, paint again with the same painter and
 * compare the damage rectangles with the pixel places of views, so the second result depends on
 * what the painter kept from the first. The command tests build a single view instead and look at
 * the last command returned. Text is measured by a fake, so expected widths can be worked out by
 * hand.
 */
#include "engine/ui/ViewPainter.h"

#include "engine/audio/ParticleBursts.h"
#include "engine/ui/DrawDamage.h"
#include "engine/ui/PictureBook.h"
#include "engine/ui/View.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Labels as wide as their letters at half their size, one line high.
class FixedMeasure : public TextMeasure {
  public:
    Size Measure(const TextLabel& label) override {
        ++asked;
        // The product is taken before the integer halving: "Gold" at 20 pixels gives 4 * 20 / 2 =
        // 40 wide and 20 high.
        return {static_cast<int>(label.text.size()) * label.pixelSize / 2, label.pixelSize};
    }
    int asked = 0;
};

// The recipes have a name and nothing else set. Any other name counts as missing, which the
// missing picture test relies on.
PictureBook Book() {
    PictureBook book;
    for (const char* name : {"card", "frame0", "frame1"}) {
        PictureRecipe recipe;
        recipe.name = name;
        book.Add(recipe);
    }
    return book;
}

// True only if one single damage rectangle contains all of r. Two rectangles that cover r between
// them do not count, so this is stricter than Touches.
bool Covers(const std::vector<Rect>& damage, const Rect& r) {
    for (const Rect& d : damage) {
        if (d.x <= r.x && d.y <= r.y && d.x + d.width >= r.x + r.width &&
            d.y + d.height >= r.y + r.height) {
            return true;
        }
    }
    return false;
}

bool Touches(const std::vector<Rect>& damage, const Rect& r) {
    for (const Rect& d : damage) {
        if (Overlaps(d, r)) {
            return true;
        }
    }
    return false;
}

// A small scene: a card with a label at the top left, a list in the middle, a hidden panel,
// an emitter, and a far corner nothing touches.
struct Scene {
    // The members below are references into the tree under root, so root has to be declared first,
    // and a copied Scene would still refer to the views of the one it was copied from.
    View root{"root"};
    View& card = root.CreateChild("card").SetAnchor({0, 1}).SetPivot({0, 1}).SetSize({300, 200});
    View& label = card.CreateChild("label");
    View& list = root.CreateChild("list").SetAnchor({0.5f, 0.5f}).SetSize({600, 400});
    View& row =
        list.CreateChild("row").SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({600, 100});
    View& panel = root.CreateChild("panel").SetAnchor({1, 0}).SetPivot({1, 0}).SetSize({300, 300});
    View& emitter = root.CreateChild("emitter").SetAnchor({0.5f, 0}).SetSize({100, 100});
    View& corner = root.CreateChild("corner").SetAnchor({0, 0}).SetPivot({0, 0}).SetSize({50, 50});
    ParticleBursts bursts;

    Scene() {
        card.AddImage().picture = "card";
        label.AddText().text = "1.2K";
        list.AddScrollView().content = &row;
        row.AddImage().color = {40, 80, 120, 255};
        panel.AddImage().color = {200, 0, 0, 255};
        panel.Hide();
        emitter.AddParticles();
        corner.AddImage().color = {0, 200, 0, 255};
    }
    // Holds pointers into this scene, so the scene must outlive the use of the frame.
    ViewPainter::Frame Frame() const { return {&root, &bursts, nullptr}; }
};

// Half the reference screen in both directions, so the scale is 0.5 with no letterbox: the 300 by
// 200 card takes 150 by 100 pixels.
const ViewPainter::Target Screen = ViewPainter::Target::Fit(540, 960);

// Works from the view's present state. A place needed after a change has to be taken before that
// change.
Rect OnScreen(const View& view) {
    return Screen.viewport.ToPixels(ScreenRect(view));
}

TEST(ViewPainter, AFrameWithNoChangeDrawsNothing) {
    const PictureBook book = Book();
    FixedMeasure measure;
    ViewPainter painter({measure, book});
    Scene scene;
    painter.Paint(scene.Frame(), Screen);
    ASSERT_EQ(painter.damage().size(), 1u) << "the first frame draws everything";
    EXPECT_TRUE(Covers(painter.damage(), {0, 0, 540, 960}));

    // Same scene, same target: the second paint must find nothing to redraw.
    painter.Paint(scene.Frame(), Screen);
    EXPECT_TRUE(painter.damage().empty());
    scene.label.text->text = "1.2K"; // set again, not changed
    painter.Paint(scene.Frame(), Screen);
    EXPECT_TRUE(painter.damage().empty());

    painter.Paint(scene.Frame(), ViewPainter::Target::Fit(600, 960));
    EXPECT_TRUE(Covers(painter.damage(), {0, 0, 600, 960})) << "a resized window draws all";
    // Scene and target now match the previous paint, so without this call the next one would have
    // no damage.
    painter.Invalidate();
    painter.Paint(scene.Frame(), ViewPainter::Target::Fit(600, 960));
    EXPECT_TRUE(Covers(painter.damage(), {0, 0, 600, 960})) << "lost pixels draw all";
}

TEST(ViewPainter, EachKindOfChangeRedrawsWhatItTouched) {
    using Pick = View& (*)(Scene&);
    // The View& return type is needed in these lambdas: a deduced one would be View by value, and
    // the lambda would not convert to Pick.
    const Pick card = [](Scene& s) -> View& { return s.card; };
    const Pick label = [](Scene& s) -> View& { return s.label; };
    const Pick row = [](Scene& s) -> View& { return s.row; };
    const Pick panel = [](Scene& s) -> View& { return s.panel; };
    const Pick emitter = [](Scene& s) -> View& { return s.emitter; };
    struct Case {
        const char* what;
        Pick view;
        std::function<void(Scene&)> change;
    };
    // Each case pairs the view whose place must be damaged with the change made to the scene.
    // "1.3K" is as long as "1.2K", so FixedMeasure gives the same size and the letters alone tell
    // the two texts apart.
    const Case cases[] = {
        {"a text", label, [](Scene& s) { s.label.text->text = "1.3K"; }},
        {"a fill", row,
         [](Scene& s) {
             s.row.image->color = {90, 0, 0, 255};
         }},
        {"a move", card, [](Scene& s) { s.card.rect.anchoredPosition.x += 40; }},
        {"a scale", card,
         [](Scene& s) {
             s.card.scale = {1.2f, 1.2f};
         }},
        {"a turn", card, [](Scene& s) { s.card.rotation = 15; }},
        {"a fade", card, [](Scene& s) { s.card.AddPanelGroup().alpha = 0.5f; }},
        {"a fill amount", row, [](Scene& s) { s.row.image->fillAmount = 0.5f; }},
        {"an animation frame", card, [](Scene& s) { s.card.image->picture = "frame1"; }},
        {"a scroll", row, [](Scene& s) { s.row.rect.anchoredPosition.y += 60; }},
        {"a panel opening", panel, [](Scene& s) { s.panel.Show(); }},
        {"a view brought on top", card, [](Scene& s) { s.card.SetAsLastSibling(); }},
        {"particles", emitter,
         [](Scene& s) {
             s.emitter.particles->Play();
             // The bursts live outside the view tree and reach the painter through the frame, so
             // they are advanced here before the second paint.
             s.bursts.Advance(s.root, 0.1f);
         }},
    };
    const PictureBook book = Book();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedMeasure measure;
        // A new painter and scene for each case keep one change from showing up in the damage of
        // the next.
        ViewPainter painter({measure, book});
        Scene scene;
        painter.Paint(scene.Frame(), Screen);
        const Rect was = OnScreen(c.view(scene));
        c.change(scene);
        painter.Paint(scene.Frame(), Screen);
        const Rect now = OnScreen(c.view(scene));
        ASSERT_FALSE(painter.damage().empty());
        EXPECT_TRUE(Touches(painter.damage(), now));
        // The old place is checked separately only if the view has moved or changed size and is
        // still active; otherwise the check on its present place is enough.
        if (!(was == now) && c.view(scene).activeSelf()) {
            EXPECT_TRUE(Touches(painter.damage(), was)) << "where it was";
        }
        // Without this check, a painter that redrew the whole window after any change would pass.
        EXPECT_FALSE(Touches(painter.damage(), OnScreen(scene.corner))) << "untouched corner";
    }
}

TEST(ViewPainter, ChangesAreDamagedWhereTheyWereAndWhereTheyAre) {
    const PictureBook book = Book();
    FixedMeasure measure;
    ViewPainter painter({measure, book});
    Scene scene;
    painter.Paint(scene.Frame(), Screen);
    const Rect was = OnScreen(scene.card);
    // At half scale this is a move of 100 by 150 pixels. The card is 100 pixels high, so its old
    // and new places do not overlap and both have to be damaged in full.
    scene.card.rect.anchoredPosition = {200, -300};
    painter.Paint(scene.Frame(), Screen);
    const Rect now = OnScreen(scene.card);
    EXPECT_TRUE(Covers(painter.damage(), was));
    EXPECT_TRUE(Covers(painter.damage(), now));

    // A view that goes leaves its place to be redrawn.
    scene.card.Hide();
    painter.Paint(scene.Frame(), Screen);
    EXPECT_TRUE(Covers(painter.damage(), now));
    EXPECT_FALSE(Touches(painter.damage(), OnScreen(scene.corner)));
}

TEST(ViewPainter, AMissingPictureDrawsItsColourCutAsThePictureWouldBe) {
    const PictureBook book = Book();
    FixedMeasure measure;
    ViewPainter painter({measure, book});
    View root("root");
    Image& image = root.CreateChild("gone").SetAnchor({0.5f, 0.5f}).SetSize({100, 100}).AddImage();
    image.picture = "no such picture";
    image.color = {10, 20, 30, 255};
    image.fillAmount = 0.25f;
    // The lambda sees root by reference, so edits to the image show in the next call, and it
    // returns a copy of the command, which stays valid after later paints.
    const auto last = [&] { return painter.Paint({&root, nullptr, nullptr}, Screen).back(); };

    DrawCommand drawn = last();
    EXPECT_EQ(drawn.kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(drawn.color, (Color{10, 20, 30, 255}));
    // 0.25 * 100 * 0.5 = 12.5 pixels: the plain colour is cut to a quarter of the width.
    EXPECT_FLOAT_EQ(drawn.rect.width, 0.25f * 100 * Screen.viewport.scale);

    image.fillMethod = FillMethod::Radial;
    drawn = last();
    EXPECT_EQ(drawn.kind, DrawCommand::Kind::Radial);
    EXPECT_TRUE(drawn.picture.empty()) << "a pie of plain colour";
    // A quarter of the full 360 degrees.
    EXPECT_FLOAT_EQ(drawn.sweep, 90.0f);

    image.picture = "card";
    // The fill method is still Radial here, but at a full amount the expected command is a whole
    // picture and not a pie.
    image.fillAmount = 1.0f;
    drawn = last();
    EXPECT_EQ(drawn.kind, DrawCommand::Kind::Picture);
    EXPECT_EQ(drawn.picture, "card");
}

TEST(ViewPainter, TextIsPlacedByItsMeasuredSizeAndFadedWithItsPanel) {
    const PictureBook book = Book();
    FixedMeasure measure;
    ViewPainter painter({measure, book});
    View root("root");
    View& box = root.CreateChild("box").SetAnchor({0, 1}).SetPivot({0, 1}).SetSize({400, 100});
    box.AddPanelGroup().alpha = 0.5f;
    Text& text = box.AddText();
    text.text = "Gold";
    text.size = 40;
    text.alignment = TextAlignment::Right;
    text.color = {250, 200, 0, 255};

    const DrawCommand drawn = painter.Paint({&root, nullptr, nullptr}, Screen).back();
    const float scale = Screen.viewport.scale;
    ASSERT_EQ(drawn.kind, DrawCommand::Kind::Text);
    // Size 40 at the scale of 0.5.
    EXPECT_EQ(drawn.label.pixelSize, 20);
    EXPECT_EQ(drawn.label.align, TextLabel::Align::Right);
    EXPECT_EQ(drawn.label.color, (Color{250, 200, 0, 255})) << "the label itself is opaque";
    // The panel's alpha goes into the command's colour and not the label's: 255 * 0.5 = 127.5,
    // rounded up to 128.
    EXPECT_EQ(drawn.color.a, 128);
    EXPECT_FLOAT_EQ(drawn.rect.width, 40);                                     // 4 letters of 10
    // With the 0.5 scale the box is 200 by 50 pixels, so the text starts 200 - 40 = 160 from the
    // left and (50 - 20) / 2 = 15 from the top.
    EXPECT_FLOAT_EQ(drawn.rect.x, Screen.viewport.x + 400 * scale - 40);       // right-aligned
    EXPECT_FLOAT_EQ(drawn.rect.y, Screen.viewport.y + (100 * scale - 20) / 2); // centred down

    // Empty text must give no text command. back() needs a list with something in it, so the frame
    // still has to return some other command.
    text.text = "";
    EXPECT_NE(painter.Paint({&root, nullptr, nullptr}, Screen).back().kind,
              DrawCommand::Kind::Text);
}

} // namespace
