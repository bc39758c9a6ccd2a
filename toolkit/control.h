#pragma once
// A control of the window system's own on a form: a button or an edit box, a window of its
// own above the form's painted surface, which takes the keyboard in the form's tab order.

#include <memory>

namespace toolkit {

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void setFocus();
    bool hasFocus() const;

    struct Native;  // the window system's control
    Native& native() const { return *native_; }

protected:
    explicit Control(std::unique_ptr<Native> native);

private:
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
