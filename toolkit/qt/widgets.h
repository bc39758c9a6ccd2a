#pragma once
// The Qt face's widgets of forms and controls, for what drives them as Qt's own: the X11
// window arrangement and the tests of Qt's specifics.

#include "toolkit/qt/button_widget.h"
#include "toolkit/qt/edit_widget.h"
#include "toolkit/qt/form_window.h"
