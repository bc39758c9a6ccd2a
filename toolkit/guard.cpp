#include "toolkit/guard.h"

#include <exception>

#include "toolkit/message_box.h"

namespace toolkit {

void runGuarded(const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {  // anything else thrown carries no message of its own
        message = QStringLiteral("Unknown error");
    }
    // Shown outside the catch block: the box runs a nested event loop, and the handlers
    // it runs may throw in turn.
    showErrorBox(errorBoxText(message));
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

}  // namespace toolkit
