#pragma once
// A font asked for as the board was designed: face name, em height in pixels at
// 96 dots per inch, weight and charset. A missing face falls back silently.

#include <memory>
#include <string>

namespace toolkit {

enum class Charset { Default, Ansi, Arabic };

struct FontRequest {
    std::string face;
    int height = 12;   // em height, without internal leading
    int weight = 400;  // 700 is bold
    Charset charset = Charset::Default;
};

// The font a request gets on a monitor `ratio` times 96 dots per inch, as the window
// system made it. Its pixel size is the height scaled (and, for a stand-in drawn smaller,
// reduced) and rounded to whole pixels.
class Font {
public:
    Font(const FontRequest& request, double ratio);
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    int pixelSize() const;
    int lineHeight() const;  // from the top of one line to the top of the next

    struct Native;  // the window system's own font
    const Native& native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
