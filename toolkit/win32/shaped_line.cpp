#include "toolkit/shaped_line.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

#include "raster/draw.h"
#include "toolkit/glyph_cache.h"
#include "toolkit/placed_glyphs.h"
#include "toolkit/win32/font.h"

namespace toolkit {
namespace {

using win32::GdiFont;

void check(HRESULT result, const char* what) {
    if (FAILED(result))
        throw std::runtime_error(std::string(what) + " failed: error " + std::to_string(unsigned(result)));
}

// A glyph of a font: GDI places glyphs at whole pixels, so each has one shape.
struct GlyphKey {
    int font = 0;
    WORD glyph = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const { return std::size_t(key.font) << 16 | key.glyph; }
};

GlyphCache<GlyphKey, GlyphKeyHash>& kept() {
    static GlyphCache<GlyphKey, GlyphKeyHash> shapes;
    return shapes;
}

// The glyph's ink as GDI draws it in 65 levels, from the top-left corner of its black box.
GlyphShape outline(HFONT font, WORD glyph) {
    win32::Selected selected(font);
    constexpr MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    constexpr UINT format = GGO_GLYPH_INDEX | GGO_GRAY8_BITMAP;
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineW(win32::textDC(), glyph, format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0) return {};  // a blank, or a face without outlines
    std::vector<BYTE> levels(size);
    GetGlyphOutlineW(win32::textDC(), glyph, format, &metrics, size, levels.data(), &identity);
    const int width = int(metrics.gmBlackBoxX), height = int(metrics.gmBlackBoxY);
    const int pitch = (width + 3) & ~3;  // rows are whole double words
    if (std::size_t(pitch) * std::size_t(height) > levels.size()) return {};
    GlyphShape shape{int(metrics.gmptGlyphOrigin.x), -int(metrics.gmptGlyphOrigin.y), raster::Coverage(width, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shape.coverage.row(y)[x] = std::uint8_t((levels[std::size_t(y * pitch + x)] * 255 + 32) / 64);
    return shape;
}

std::shared_ptr<const GlyphShape> shapeOf(const GdiFont& font, WORD glyph) {
    return kept().shapeOf({font.id, glyph}, [&](const GlyphKey&) { return outline(font.handle, glyph); });
}

// One item of the line, shaped in one font: its glyphs in visual order.
struct Run {
    const GdiFont* font = nullptr;
    SCRIPT_ANALYSIS analysis{};
    int start = 0;  // its first character in the line
    std::vector<WORD> glyphs;
    std::vector<WORD> clusters;  // of each character, its first glyph
    std::vector<SCRIPT_VISATTR> attributes;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
    int left = 0;     // of the line's left end
    int missing = 0;  // characters the font has no glyph for
};

// The characters shaped in `font`, or nothing where its face has no glyphs for their script.
std::optional<Run> shapeIn(const GdiFont& font, const wchar_t* chars, int length, SCRIPT_ANALYSIS analysis) {
    win32::Selected selected(font.handle);
    Run run{&font, analysis};
    run.clusters.resize(std::size_t(length));
    int glyphs = 0;
    for (int room = length * 3 / 2 + 16;; room *= 2) {
        run.glyphs.resize(std::size_t(room));
        run.attributes.resize(std::size_t(room));
        const HRESULT shaped = ScriptShape(win32::textDC(), &font.scriptCache, chars, length, room, &run.analysis,
                                           run.glyphs.data(), run.clusters.data(), run.attributes.data(), &glyphs);
        if (shaped == E_OUTOFMEMORY) continue;
        if (shaped == USP_E_SCRIPT_NOT_IN_FONT) return std::nullopt;
        check(shaped, "ScriptShape");
        break;
    }
    run.glyphs.resize(std::size_t(glyphs));
    run.attributes.resize(std::size_t(glyphs));
    run.advances.resize(std::size_t(glyphs));
    run.offsets.resize(std::size_t(glyphs));
    ABC abc{};
    check(ScriptPlace(win32::textDC(), &font.scriptCache, run.glyphs.data(), glyphs, run.attributes.data(),
                      &run.analysis, run.advances.data(), run.offsets.data(), &abc),
          "ScriptPlace");
    run.missing = int(std::ranges::count(run.glyphs, font.defaultGlyph));
    return run;
}

// An item in the line's font where it has every character, else in the first face of its
// fallbacks that has them all (or lacks the fewest); where none has glyphs for the script at
// all, in the line's font, showing what it shows for a missing character.
Run shape(const Font::Native& font, const wchar_t* chars, int length, SCRIPT_ANALYSIS analysis) {
    std::optional<Run> best = shapeIn(font, chars, length, analysis);
    for (const auto& fallback : font.fallbacks()) {
        if (best && best->missing == 0) break;
        std::optional<Run> other = shapeIn(*fallback, chars, length, analysis);
        if (other && (!best || other->missing < best->missing)) best = std::move(other);
    }
    if (best) return std::move(*best);
    analysis.eScript = SCRIPT_UNDEFINED;
    return *shapeIn(font, chars, length, analysis);
}

std::vector<SCRIPT_ITEM> itemize(const wchar_t* chars, int length, bool rightToLeft) {
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = rightToLeft ? 1 : 0;
    std::vector<SCRIPT_ITEM> items;
    int count = 0;
    for (int room = 16;; room *= 2) {
        items.resize(std::size_t(room) + 1);
        const HRESULT done = ScriptItemize(chars, length, room, &control, &state, items.data(), &count);
        if (done == E_OUTOFMEMORY) continue;
        check(done, "ScriptItemize");
        break;
    }
    items.resize(std::size_t(count) + 1);  // the last one marks the end of the text
    return items;
}

// The runs from the left end, each item in visual order; a tab reaches the next stop of
// eight average characters from the left end.
void layOutLeftToRight(std::vector<Run>& runs, const std::vector<int>& visualOrder, const wchar_t* chars, int tabStop) {
    int x = 0;
    for (int index : visualOrder) {
        Run& run = runs[std::size_t(index)];
        run.left = x;
        std::vector<bool> tab(run.glyphs.size());
        for (std::size_t c = 0; c < run.clusters.size(); ++c)
            if (chars[std::size_t(run.start) + c] == L'\t') tab[run.clusters[c]] = true;
        for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
            if (tab[g] && tabStop > 0) run.advances[g] = tabStop - x % tabStop;
            x += run.advances[g];
        }
    }
}

}  // namespace

struct PlacedLine::Native {
    std::vector<PlacedGlyph> glyphs;
    std::vector<raster::Rect> underlines;  // in the coverage
};

PlacedLine::PlacedLine() = default;
PlacedLine::~PlacedLine() = default;
PlacedLine::PlacedLine(PlacedLine&&) noexcept = default;
PlacedLine& PlacedLine::operator=(PlacedLine&&) noexcept = default;

bool PlacedLine::decorated() const { return native_ && !native_->underlines.empty(); }

void PlacedLine::addTo(const raster::Rect& area, raster::Coverage& into) const {
    if (!native_) return;
    addGlyphs(native_->glyphs, area, into);
    for (const raster::Rect& line : native_->underlines) {
        const raster::Rect drawn = line.intersected(area);
        if (drawn.empty()) continue;
        raster::Coverage full(drawn.width, drawn.height);
        std::ranges::fill(full.values, std::uint8_t(255));
        raster::addCoverage(into, drawn.x - area.x, drawn.y - area.y, full);
    }
}

raster::Rect PlacedLine::differingArea(const PlacedLine& other) const {
    static const std::vector<PlacedGlyph> none;
    return toolkit::differingArea(native_ ? native_->glyphs : none, other.native_ ? other.native_->glyphs : none);
}

struct ShapedLine::Native {
    std::vector<Run> runs;  // in visual order
    std::vector<raster::Rect> underlines;
    int ascent = 0;
    int width = 0;
};

ShapedLine::ShapedLine(const Font& font, StringView text, const std::vector<std::size_t>& underlined, bool rightToLeft)
    : native_(std::make_unique<Native>()) {
    if (text.empty()) return;
    const Font::Native& own = font.native();
    native_->ascent = own.ascent;
    const auto* chars = reinterpret_cast<const wchar_t*>(text.data());
    const int length = int(text.size());
    std::vector<SCRIPT_ITEM> items = itemize(chars, length, rightToLeft);
    const int count = int(items.size()) - 1;

    std::vector<Run> runs;
    std::vector<BYTE> levels;
    for (int i = 0; i < count; ++i) {
        const int start = items[i].iCharPos, end = items[i + 1].iCharPos;
        runs.push_back(shape(own, chars + start, end - start, items[i].a));
        runs.back().start = start;
        levels.push_back(BYTE(items[i].a.s.uBidiLevel));
    }
    std::vector<int> visualOrder(runs.size());
    ScriptLayout(count, levels.data(), visualOrder.data(), nullptr);
    layOutLeftToRight(runs, visualOrder, chars, 8 * own.averageWidth);

    // An underline spans its character's cluster, from its leading to its trailing edge.
    for (std::size_t u : underlined) {
        const auto item = std::ranges::find_if(
            runs, [&](const Run& r) { return int(u) >= r.start && int(u) < r.start + int(r.clusters.size()); });
        if (item == runs.end()) continue;
        const Run& run = *item;
        int edges[2]{};
        for (int trailing : {0, 1})
            ScriptCPtoX(int(u) - run.start, trailing, int(run.clusters.size()), int(run.glyphs.size()),
                        run.clusters.data(), run.attributes.data(), run.advances.data(), &run.analysis,
                        &edges[trailing]);
        const auto [left, right] = std::minmax(edges[0], edges[1]);
        native_->underlines.push_back({run.left + left, own.underlineTop, right - left, own.underlineHeight});
    }
    for (const Run& run : runs) native_->width += std::accumulate(run.advances.begin(), run.advances.end(), 0);
    native_->runs.resize(runs.size());
    for (std::size_t v = 0; v < visualOrder.size(); ++v)
        native_->runs[v] = std::move(runs[std::size_t(visualOrder[v])]);
}

ShapedLine::~ShapedLine() = default;

int ShapedLine::width() const { return native_->width; }

PlacedLine ShapedLine::place(int x, int y) const {
    PlacedLine placed;
    placed.native_ = std::make_unique<PlacedLine::Native>();
    const int baseline = y + native_->ascent;
    for (const Run& run : native_->runs) {
        int pen = x + run.left;
        for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
            const GOFFSET& offset = run.offsets[g];
            placed.native_->glyphs.push_back(
                placeGlyph(shapeOf(*run.font, run.glyphs[g]), pen + offset.du, baseline - offset.dv));
            pen += run.advances[g];
        }
    }
    for (const raster::Rect& line : native_->underlines)
        placed.native_->underlines.push_back({x + line.x, y + line.y, line.width, line.height});
    return placed;
}

}  // namespace toolkit
