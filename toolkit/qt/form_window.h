#pragma once
// A form's window in the Qt face: one QWidget, which paints the form's composed surface
// and hands it the mouse. What the rules of the X11 window arrangement need of a form's
// window is reached through here; the forms themselves never see it.

#include <QWidget>
#include <functional>

#include "toolkit/control.h"
#include "toolkit/form.h"

struct toolkit::Form::Native : QWidget {
    explicit Native(Form& form);

    Form& form;
    // The window whose monitor this one moves to when it goes from hidden to visible.
    std::function<const QWidget*()> monitorOf;

    void applyMonitorRule();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage* backBuffer() const;
    std::pair<int, int> devicePoint(const QMouseEvent& event) const;
    void stepFromOwnSize();
    void followScreen();
};

// A control's window: its widget, a child of its form's.
struct toolkit::Control::Native {
    std::unique_ptr<QWidget> widget;
};

namespace toolkit::qt {

inline QWidget& widget(const Form& form) { return form.native(); }
inline QWidget& widget(const Control& control) { return *control.native().widget; }

// The window whose monitor the form moves to when it goes from hidden to visible, which
// need not be a form (the active window may be one of our boxes).
inline void setMonitorOf(Form& form, std::function<const QWidget*()> window) {
    form.native().monitorOf = std::move(window);
}

}  // namespace toolkit::qt
