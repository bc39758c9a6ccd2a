#pragma once
// A one-line text in a box: drawn at the top of the box, from its left edge, centred on
// it or up to its right edge, cut off at the box's edges. Opaque labels fill their box first.

#include <optional>

#include "toolkit/alignment.h"
#include "toolkit/component.h"
#include "toolkit/font_request.h"
#include "toolkit/shaped_line.h"
#include "toolkit/text.h"

namespace toolkit {

struct LabelStyle {
    FontRequest font;
    raster::Pixel colour = raster::rgb(0, 0, 0);
    std::optional<raster::Pixel> background;  // none: transparent, what lies beneath shows
    Alignment alignment = Alignment::Left;
    bool autoSize = false;      // the box takes the text's size, keeping its left and top
    bool showAccelChar = true;  // "&x" underlines x, "&&" draws one ampersand
    // Read right to left: a left-aligned text is shown right-justified, and an auto-sized
    // box keeps its right edge, as a right-aligned one does.
    bool rightToLeft = false;
};

class Label : public Component {
public:
    Label(Form& form, raster::Rect designBox, LabelStyle style, StringView text);

    // The text; of one far longer than a fixed box can show, only the part the box shows.
    const String& text() const { return text_; }
    // Repaints only the label's box, and only when what it shows really changes.
    void setText(StringView text);

    const Font& font() const { return font_; }
    // The width of the laid-out text in whole device pixels, whether or not it fits the box.
    // Of a text far wider than a fixed box, only the part around what the box shows is laid out.
    int textWidth() const { return textWidth_; }
    // Where the text's shape kept for repaints lies, from the box's top-left corner: never
    // more than the box.
    const raster::Rect& renderedArea() const { return renderedAt_; }
    void paint(PaintContext& context) const override;
    raster::Rect opaqueArea() const override;  // a label with a background, its whole box

protected:
    void rescaled() override;

private:
    int margin() const;
    std::size_t keptSize() const;
    String held(StringView text) const;
    void layOut();
    bool rightJustified() const;
    int textLeft() const;  // device x of the laid-out line's left end
    void render(const ShapedLine& line, int margin);

    LabelStyle style_;
    String text_;
    Font font_;
    int textWidth_ = 0;
    raster::Rect renderedAt_;  // where ink_ lies, relative to the box's top-left corner
    raster::Coverage ink_;     // the laid-out text's shape, painted in its colour
};

}  // namespace toolkit
