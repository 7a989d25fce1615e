/*
 * Forwards drawing to functions in the page's script, flattening rects, turns and colours into
 * plain numbers. Images are shared by id: this class counts ids up, names the new image in the
 * call that makes it, and later draws or frees it by the same id. Sizes come back through
 * two-element int arrays, as the script functions return nothing.
 */
#include "engine/web/WebCanvas.h"

#include "engine/ui/PictureRecipe.h"

#include <cstdint>

// Defined in canvas.js; colours are packed 0xRRGGBBAA.
extern "C" {
void eraforge_canvas_begin(int* size);
void eraforge_canvas_end();
void eraforge_canvas_clip(float x, float y, float w, float h);
void eraforge_canvas_fill(float x, float y, float w, float h, std::uint32_t color, float angle,
                          float px, float py);
void eraforge_canvas_image(int id, float sx, float sy, float sw, float sh, float dx, float dy,
                           float dw, float dh, std::uint32_t color, float angle, float px,
                           float py);
void eraforge_canvas_radial(int id, float dx, float dy, float dw, float dh, std::uint32_t color,
                            float angle, float px, float py, float sweep, int fromEnd);
void eraforge_image_free(int id);
void eraforge_picture_make(int id, int w, int h, int shape, float radius, std::uint32_t top,
                           std::uint32_t bottom, float outlineWidth, std::uint32_t outline,
                           const char* emoji, float emojiScale, const char* text, float textSize,
                           std::uint32_t textColor);
void eraforge_coin_make(int id, int size);
void eraforge_text_make(int id, const char* text, int size, int wrap, int align,
                        std::uint32_t color, int icon, int* size_out);
}

namespace {

// Red 255, green 128, blue 0, alpha 255 give 0xFF8000FF. Widening to unsigned first keeps red out
// of the sign bit of an int.
std::uint32_t Packed(Color c) {
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
}

} // namespace

WebCanvas::Size WebCanvas::Begin() {
    // Stays 0 by 0 if the script writes nothing.
    int size[2] = {0, 0};
    eraforge_canvas_begin(size);
    return {size[0], size[1]};
}

void WebCanvas::End() {
    eraforge_canvas_end();
}

void WebCanvas::Clip(const Rect& a) {
    eraforge_canvas_clip(a.x, a.y, a.width, a.height);
}

void WebCanvas::Fill(const Rect& r, Color color, const Turn& turn) {
    eraforge_canvas_fill(r.x, r.y, r.width, r.height, Packed(color), turn.degrees, turn.pivot.x,
                         turn.pivot.y);
}

void WebCanvas::Draw(ImageId image, const Rect& s, const Rect& d, Color tint, const Turn& turn) {
    // Source and destination are eight floats in a row, source first; swapping them would still
    // compile.
    eraforge_canvas_image(image, s.x, s.y, s.width, s.height, d.x, d.y, d.width, d.height,
                          Packed(tint), turn.degrees, turn.pivot.x, turn.pivot.y);
}

void WebCanvas::DrawRadial(ImageId image, const Rect& d, Color tint, const Turn& turn,
                           float degrees, bool fromEnd) {
    eraforge_canvas_radial(image, d.x, d.y, d.width, d.height, Packed(tint), turn.degrees,
                           turn.pivot.x, turn.pivot.y, degrees, fromEnd ? 1 : 0);
}

WebCanvas::ImageId WebCanvas::MakePicture(const PictureRecipe& r) {
    const ImageId id = next++;
    // The text pointers belong to the recipe's strings and are good only while those live
    // unchanged.
    eraforge_picture_make(id, r.width, r.height, static_cast<int>(r.shape), r.cornerRadius,
                          Packed(r.top), Packed(r.bottom), r.outlineWidth, Packed(r.outlineColor),
                          r.emoji.c_str(), r.emojiScale, r.text.c_str(), r.textSize,
                          Packed(r.textColor));
    return id;
}

WebCanvas::ImageId WebCanvas::MakeCoin(int size) {
    const ImageId id = next++;
    eraforge_coin_make(id, size);
    return id;
}

WebCanvas::ImageId WebCanvas::MakeText(const std::string& text, int pixelSize, int wrapWidth,
                                       Align align, Color color, ImageId icon, Size& size) {
    const ImageId id = next++;
    int out[2] = {0, 0};
    eraforge_text_make(id, text.c_str(), pixelSize, wrapWidth, static_cast<int>(align),
                       Packed(color), icon, out);
    size = {out[0], out[1]};
    // Text that comes out with no width yields NoImage, though size is filled in either way.
    return size.width > 0 ? id : NoImage;
}

void WebCanvas::Free(ImageId image) {
    // Lets a caller hand back a MakeText result without checking it for NoImage.
    if (image != NoImage) {
        eraforge_image_free(image);
    }
}
