#include "toolkit/guard.h"

#include <exception>

#include "toolkit/box_text.h"
#include "toolkit/message_box.h"

namespace toolkit {

void runGuarded(const std::function<void()>& handler) {
    String message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = fromUtf8(error.what());
    } catch (...) {  // anything else thrown carries no message of its own
        message = u"Unknown error";
    }
    // Shown outside the catch block: the box runs a nested event loop, and the handlers
    // it runs may throw in turn.
    showErrorBox(errorBoxText(message));
}

}  // namespace toolkit
