#pragma once
// A control of the window system's own on a form: a button or an edit box, a window of its
// own above the form's painted surface, which takes the keyboard in the form's tab order.

#include <memory>

#include "raster/image.h"

namespace toolkit {

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void setFocus();
    bool hasFocus() const;

    // In pixels at 96 dots per inch, as the form placed it, whatever the monitor.
    const raster::Rect& designBox() const { return designBox_; }

    struct Native;  // the window system's control
    Native& native() const { return *native_; }

protected:
    Control(raster::Rect designBox, std::unique_ptr<Native> native);

private:
    raster::Rect designBox_;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
