#pragma once
// A push button in the system's style, a real widget above the form's painted surface.
// It acts on a left click, or on Space or Enter while it has the keyboard focus: one press
// is one click, however long the key is held.

#include <QPushButton>
#include <QTimer>
#include <functional>

#include "raster/image.h"
#include "toolkit/text.h"

namespace toolkit {

class Form;

class Button : public QPushButton {
public:
    // designBox is in pixels at 96 dots per inch; Qt scales widgets to the monitor itself.
    Button(Form& form, raster::Rect designBox, StringView caption);

    // Runs through the error guard on every click.
    void setOnClick(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isRepeat(const QKeyEvent& event) const;

    int heldKey_ = 0;      // Space or Enter, from its press to its release
    int releasedKey_ = 0;  // the last one released, and when
    quint64 releasedAt_ = 0;
    QTimer spaceReleased_;  // a released Space clicks when this runs out, unless it was a repeat's
};

}  // namespace toolkit
