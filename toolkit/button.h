#pragma once
// A push button in the system's style, a real widget above the form's painted surface.
// It acts on a left click, or on Space or Enter while it has the keyboard focus.

#include <QPushButton>
#include <functional>

#include "raster/image.h"

namespace toolkit {

class Form;

class Button : public QPushButton {
public:
    // designBox is in pixels at 96 dots per inch; Qt scales widgets to the monitor itself.
    Button(Form& form, raster::Rect designBox, const QString& caption);

    // Runs through the error guard on every click.
    void setOnClick(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
