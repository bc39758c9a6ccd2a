#pragma once
// A one-line text in a box: drawn at the top of the box, from its left edge, centred on
// it or up to its right edge, cut off at the box's edges. Opaque labels fill their box first.
// A label is laid out when it is first painted or asked for its text, font or sizes (or
// its box, when it is auto-sized): the first text in a font costs a search of the system's
// fonts, and the windows are mapped before they are painted.

#include <optional>
#include <vector>

#include "toolkit/alignment.h"
#include "toolkit/component.h"
#include "toolkit/font_request.h"
#include "toolkit/shaped_line.h"
#include "toolkit/text.h"
#include "toolkit/text_change.h"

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
    const String& text() const {
        settle();
        return text_;
    }
    // Repaints only the label's box, and only when what it shows really changes.
    void setText(StringView text);
    // The same, for a text that `change` made of the one this label was last given: a long
    // text is not searched again for the ampersands of the accelerator rule.
    void setText(StringView text, const TextChange& change);

    const Font& font() const {
        settle();
        return *font_;
    }
    // The width of the laid-out text in whole device pixels, whether or not it fits the box.
    // Of a text far wider than a fixed box, only the part around what the box shows is laid out.
    int textWidth() const {
        settle();
        return textWidth_;
    }
    // Where the text's shape kept for repaints lies, from the box's top-left corner: never
    // more than the box.
    const raster::Rect& renderedArea() const {
        settle();
        return renderedAt_;
    }
    void paint(PaintContext& context) const override;
    raster::Rect opaqueArea() const override;  // a label with a background, its whole box

protected:
    void rescaled() override;
    void settleBox() const override;

private:
    void settle() const;
    int margin() const;
    std::size_t keptSize() const;
    void countWhole(StringView text);
    void showText(StringView text);
    String held(StringView text) const;
    // Each gives back the area of the kept coverage whose values changed.
    raster::Rect layOut();
    raster::Rect render(const ShapedLine& line, int margin);
    raster::Rect redraw(const raster::Rect& area);
    bool rightJustified() const;
    int textLeft() const;  // device x of the laid-out line's left end

    LabelStyle style_;
    bool laidOut_ = false;
    String text_;  // until laid out, the whole text given
    // Of the whole text last given: its length and how many ampersands it holds (counted
    // only under the accelerator rule).
    std::size_t givenSize_ = 0;
    std::size_t ampersands_ = 0;
    std::optional<Font> font_;
    int textWidth_ = 0;
    raster::Rect renderedAt_;  // where ink_ lies, relative to the box's top-left corner
    raster::Coverage ink_;     // the laid-out text's shape, painted in its colour
    PlacedLine glyphs_;        // what ink_ holds
};

}  // namespace toolkit
