#include "toolkit/win32/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "toolkit/face_choice.h"
#include "toolkit/text.h"
#include "toolkit/win32/wide.h"
#include "toolkit/win32/window_class.h"

namespace toolkit {
namespace win32 {
namespace {

BYTE charsetOf(Charset charset) {
    switch (charset) {
    case Charset::Ansi:
        return ANSI_CHARSET;
    case Charset::Arabic:
        return ARABIC_CHARSET;
    case Charset::Default:
        break;
    }
    return DEFAULT_CHARSET;
}

std::wstring wideOf(const std::string& utf8) {
    const String text = fromUtf8(utf8);
    return std::wstring(wide(text), text.size());
}

// Each face of the family, in every charset, to `note`.
void enumerateFamily(const std::wstring& family, FONTENUMPROCW note, LPARAM data) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    family.copy(font.lfFaceName, LF_FACESIZE - 1);
    EnumFontFamiliesExW(textDC(), &font, note, data, 0);
}

struct Style {
    LONG weight;
    std::wstring fullName;
};

int CALLBACK noteUprightStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM styles) {
    const auto& face = *reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    if ((type & TRUETYPE_FONTTYPE) && !face.elfLogFont.lfItalic)
        reinterpret_cast<std::vector<Style>*>(styles)->push_back({face.elfLogFont.lfWeight, face.elfFullName});
    return 1;
}

// The name to ask for a family's upright face nearest `weight`: the face's full name where the
// family has more than one weight, which Windows' font mapper and Wine's both take. Wine's own
// choice tells only bold from not bold, and took a light face for the regular one.
std::wstring nearestFace(const std::wstring& family, int weight) {
    std::vector<Style> styles;
    enumerateFamily(family, noteUprightStyle, reinterpret_cast<LPARAM>(&styles));
    const auto distance = [weight](const Style& style) { return std::abs(style.weight - weight); };
    const auto nearest = std::min_element(styles.begin(), styles.end(), [&](const Style& a, const Style& b) {
        return distance(a) != distance(b) ? distance(a) < distance(b) : a.weight > b.weight;
    });
    const bool oneWeight = std::all_of(styles.begin(), styles.end(),
                                       [&](const Style& style) { return style.weight == styles.front().weight; });
    if (oneWeight || nearest->fullName.size() >= LF_FACESIZE) return family;
    return nearest->fullName;
}

// The face of the family nearest the weight at its natural width, no italic, underline or
// strike-out, default quality, pitch and precision: what the font mapper is asked for.
LOGFONTW describe(const std::wstring& family, int pixelSize, int weight, BYTE charset) {
    LOGFONTW font{};
    font.lfHeight = -pixelSize;  // the em height, without internal leading
    font.lfWeight = weight;
    font.lfCharSet = charset;
    nearestFace(family, weight).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// Fonts made from the same description draw the same glyphs, so their shapes are kept once;
// a handle Windows gives again after a font is deleted must not find another font's shapes.
int identity(const LOGFONTW& font) {
    static std::map<std::tuple<std::wstring, LONG, LONG, LONG, BYTE>, int> ids;
    const auto key = std::tuple(std::wstring(font.lfFaceName), font.lfHeight, font.lfWidth, font.lfWeight,
                                font.lfCharSet);
    return ids.try_emplace(key, int(ids.size()) + 1).first->second;
}

HFONT create(const LOGFONTW& font) {
    HFONT handle = CreateFontIndirectW(&font);
    if (!handle) throwLastError("CreateFontIndirectW");
    return handle;
}

TEXTMETRICW metricsOf(HFONT font) {
    Selected selected(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(textDC(), &metrics);
    return metrics;
}

int advanceOf(std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(textDC(), text.data(), int(text.size()), &size);
    return int(size.cx);
}

// GDI's font list, which Wine fills from fontconfig's.
class GdiFaces final : public InstalledFaces {
public:
    bool has(const std::string& family) const override { return hasFamily(wideOf(family)); }

    // The font mapper itself picks a face for a missing one, by the requested charset.
    std::string fallback(const FontRequest& request) const override { return request.face; }

    FigureMeasures measure(const std::string& family, const FontRequest& request) const override {
        const GdiFont font(describe(wideOf(family), 100, request.weight, charsetOf(request.charset)));
        Selected selected(font.handle);
        int digitWidth = 0;
        for (wchar_t digit = L'0'; digit <= L'9'; ++digit) digitWidth = std::max(digitWidth, advanceOf({&digit, 1}));
        return {double(font.ascent), double(digitWidth), double(advanceOf(L"00:00"))};
    }
};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Where a line's font lacks a character: the faces Windows has for most scripts, and the one a
// Linux machine running us under Wine has, each where it is installed.
constexpr const wchar_t* fallbackFaces[] = {L"Segoe UI", L"Tahoma", L"Microsoft Sans Serif", L"Arial", L"DejaVu Sans"};

}  // namespace

HDC textDC() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

bool hasFamily(const std::wstring& family) {
    bool found = false;
    enumerateFamily(family, noteFound, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring faceName(HFONT font) {
    Selected selected(font);
    wchar_t name[LF_FACESIZE]{};
    const int size = GetTextFaceW(textDC(), LF_FACESIZE, name);
    return std::wstring(name, std::max(0, size - 1));
}

std::wstring carriedFacesFolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD size;
    while ((size = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(size);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"fonts";
}

int loadPrivateFaces(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*.ttf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int loaded = 0;
    do {
        if (AddFontResourceExW((folder + L'\\' + found.cFileName).c_str(), FR_PRIVATE, nullptr) > 0) ++loaded;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return loaded;
}

GdiFont::GdiFont(const LOGFONTW& logFont) : handle(create(logFont)), id(identity(logFont)) {
    ascent = int(metricsOf(handle).tmAscent);
    Selected selected(handle);
    SCRIPT_FONTPROPERTIES properties{sizeof(SCRIPT_FONTPROPERTIES)};
    if (ScriptGetFontProperties(textDC(), &scriptCache, &properties) == S_OK) defaultGlyph = properties.wgDefault;
}

GdiFont::~GdiFont() {
    ScriptFreeCache(&scriptCache);
    DeleteObject(handle);
}

}  // namespace win32

namespace {

// The description of the font for a request, stretched through its average width: GDI draws a
// face whose average character is lfWidth wide as that much narrower or wider.
LOGFONTW describeRequest(const FontRequest& request, double ratio, int& size) {
    const auto& [family, sizing] = chooseFace(request, win32::GdiFaces());
    size = pixelSize(request.height, ratio, sizing);
    LOGFONTW font = win32::describe(win32::wideOf(family), size, request.weight, win32::charsetOf(request.charset));
    if (sizing.stretch != 100) {
        const HFONT natural = win32::create(font);
        const int average = int(win32::metricsOf(natural).tmAveCharWidth);
        DeleteObject(natural);
        font.lfWidth = std::max(1L, std::lround(average * sizing.stretch / 100.0));
    }
    return font;
}

}  // namespace

Font::Native::Native(const LOGFONTW& description) : GdiFont(description), logFont(description) {
    const TEXTMETRICW metrics = win32::metricsOf(handle);
    lineHeight = int(metrics.tmHeight);
    averageWidth = int(metrics.tmAveCharWidth);
    underlineTop = ascent + std::max(1, int(metrics.tmDescent) / 2);
    underlineHeight = std::max(1, int(std::lround(-logFont.lfHeight / 14.0)));
    win32::Selected selected(handle);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (GetOutlineTextMetricsW(win32::textDC(), sizeof outline, &outline)) {
        underlineTop = ascent - outline.otmsUnderscorePosition;
        underlineHeight = std::max(1, int(outline.otmsUnderscoreSize));
    }
}

const std::vector<std::unique_ptr<win32::GdiFont>>& Font::Native::fallbacks() const {
    if (fallbacks_) return *fallbacks_;
    fallbacks_ = std::make_unique<std::vector<std::unique_ptr<win32::GdiFont>>>();
    const std::wstring own = win32::faceName(handle);
    for (const wchar_t* face : win32::fallbackFaces) {
        if (face == own || !win32::hasFamily(face)) continue;
        const LOGFONTW font = win32::describe(face, -logFont.lfHeight, logFont.lfWeight, DEFAULT_CHARSET);
        fallbacks_->push_back(std::make_unique<win32::GdiFont>(font));
    }
    return *fallbacks_;
}

Font::Font(const FontRequest& request, double ratio) {
    int size = 0;
    const LOGFONTW description = describeRequest(request, ratio, size);
    native_ = std::make_unique<Native>(description);
    native_->pixelSize = size;
}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

int Font::pixelSize() const { return native_->pixelSize; }
int Font::lineHeight() const { return native_->lineHeight; }

}  // namespace toolkit
