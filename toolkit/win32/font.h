#pragma once
// Fonts in the Win32 face: a request made with CreateFontIndirectW by face, height, weight
// and charset, a stand-in face where the designed one is missing.

#include <usp10.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/font_request.h"

namespace toolkit::win32 {

// A GDI font as a line is shaped and drawn with it.
struct GdiFont {
    explicit GdiFont(const LOGFONTW& logFont);
    ~GdiFont();
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    HFONT handle = nullptr;
    int id = 0;  // the same for every font made from the same description, never another's
    int ascent = 0;
    mutable SCRIPT_CACHE scriptCache = nullptr;  // Uniscribe's, of this font
    WORD defaultGlyph = 0;                       // what the font shows for a character it lacks
};

// The memory device context the face measures, shapes and draws glyphs in.
HDC textDC();

// A font selected into a device context, the text DC unless told, for as long as it lives.
class Selected {
public:
    explicit Selected(HFONT font, HDC dc = textDC()) : dc_(dc), old_(SelectObject(dc, font)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace toolkit::win32

struct toolkit::Font::Native : win32::GdiFont {
    explicit Native(const LOGFONTW& logFont);

    int pixelSize = 0;
    int lineHeight = 0;
    int averageWidth = 0;  // a tab stop is eight of it
    int underlineTop = 0;  // from the top of the line
    int underlineHeight = 1;
    LOGFONTW logFont{};

    // The faces a character this font lacks is taken from, made when first needed.
    const std::vector<std::unique_ptr<win32::GdiFont>>& fallbacks() const;

private:
    mutable std::unique_ptr<std::vector<std::unique_ptr<win32::GdiFont>>> fallbacks_;
};

namespace toolkit::win32 {

inline HFONT fontHandle(const Font& font) { return font.native().handle; }

// Whether a face of that family name is installed.
bool hasFamily(const std::wstring& family);
// The name of the face the font mapper chose for `font`.
std::wstring faceName(HFONT font);

// The faces the program carries for designed faces that Windows lacks: the fonts folder beside
// the program.
std::wstring carriedFacesFolder();
// Makes the font files (*.ttf) in `folder` known to this process alone, before the first font is
// asked for, and says how many it took. The machine's fonts stay as they were, so a designed face
// installed there is still the one chosen. A missing folder adds nothing and is no error: a face
// that is missing is replaced silently.
int loadPrivateFaces(const std::wstring& folder);

}  // namespace toolkit::win32
