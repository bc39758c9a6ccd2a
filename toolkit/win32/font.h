#pragma once
// Fonts in the Win32 face: a request made with CreateFontIndirectW by face, height, weight
// and charset, a stand-in face where the designed one is missing.

#include <windows.h>

#include "toolkit/font_request.h"

struct toolkit::Font::Native {
    HFONT handle = nullptr;
    int pixelSize = 0;
    int lineHeight = 0;
    ~Native();
};

namespace toolkit::win32 {

inline HFONT fontHandle(const Font& font) { return font.native().handle; }

}  // namespace toolkit::win32
