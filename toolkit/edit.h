#pragma once
// A one-line edit box in the system's style, a real widget above the form's painted
// surface. Its text has no length limit; whatever the operator types or pastes is kept.

#include <QLineEdit>
#include <functional>

#include "raster/image.h"

namespace toolkit {

class Form;

struct EditStyle {
    // Qt's edit box takes the direction of its alignment from its text, so a right-to-left
    // box that shows its text right-justified says so here.
    Qt::Alignment alignment = Qt::AlignLeft;
    bool rightToLeft = false;
};

class Edit : public QLineEdit {
public:
    // designBox is in pixels at 96 dots per inch; Qt scales widgets to the monitor itself.
    Edit(Form& form, raster::Rect designBox, EditStyle style, const QString& text);

    // Runs, through the error guard, after every later change of the text: typing,
    // deleting, pasting, cutting, undoing. Setting it fires nothing for the text so far.
    void setOnChange(std::function<void()> handler);
};

}  // namespace toolkit
