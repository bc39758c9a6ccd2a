#pragma once
// A push button in the system's style, a control above the form's painted surface. It acts
// on a left click, or on Space or Enter while it has the keyboard focus: one press is one
// click, however long the key is held.

#include <functional>

#include "raster/image.h"
#include "toolkit/control.h"
#include "toolkit/text.h"

namespace toolkit {

class Form;

class Button : public Control {
public:
    // designBox is in pixels at 96 dots per inch; the window system scales controls to the monitor.
    Button(Form& form, raster::Rect designBox, StringView caption);

    String caption() const;
    // Runs through the error guard on every click.
    void setOnClick(std::function<void()> handler);
    // What a click does.
    void click();
};

}  // namespace toolkit
