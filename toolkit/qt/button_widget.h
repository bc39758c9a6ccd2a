#pragma once
// A button's widget in the Qt face: a push button in the system's style that acts on a
// left click, or on Space or Enter while it has the keyboard focus: one press is one click,
// however long the key is held.

#include <QPushButton>
#include <QTimer>
#include <functional>

#include "raster/image.h"
#include "toolkit/button.h"
#include "toolkit/qt/form_window.h"

namespace toolkit::qt {

class ButtonWidget : public QPushButton {
public:
    // designBox is in pixels at 96 dots per inch; Qt scales widgets to the monitor itself.
    ButtonWidget(QWidget& form, raster::Rect designBox, const QString& caption);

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

inline ButtonWidget& widget(const Button& button) { return static_cast<ButtonWidget&>(*button.native().widget); }

}  // namespace toolkit::qt
