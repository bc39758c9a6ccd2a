#pragma once
// Fonts in the Qt face: a request resolved to an installed family, a stand-in where the
// designed face is missing.

#include <QFont>

#include "toolkit/font_request.h"

struct toolkit::Font::Native {
    QFont font;
    int lineHeight = 0;
};

namespace toolkit::qt {

QFont makeFont(const FontRequest& request, double ratio);

inline const QFont& qfont(const Font& font) { return font.native().font; }

}  // namespace toolkit::qt
