#pragma once
// A font asked for as the board was designed: face name, em height in pixels at
// 96 dots per inch, weight and charset. A missing face falls back silently.

#include <QFont>
#include <string>

namespace toolkit {

enum class Charset { Default, Ansi, Arabic };

struct FontRequest {
    std::string face;
    int height = 12;   // em height, without internal leading
    int weight = 400;  // 700 is bold
    Charset charset = Charset::Default;
};

// The font for a request on a monitor `ratio` times 96 dots per inch. The pixel
// size is the height scaled (and, for a stand-in drawn smaller, reduced) and rounded
// to whole pixels.
QFont makeFont(const FontRequest& request, double ratio);

}  // namespace toolkit
