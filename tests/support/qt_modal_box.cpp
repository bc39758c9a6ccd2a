/*
 * Adapts the shared box hook to Qt: the QMessageBox is reduced to what the operator sees, the
 * test's `look` is run on it, and the key it returns is pressed in the box.
 */
#include <QTest>

#include "tests/support/modal_box.h"
#include "tests/support/qt_modal_box.h"

namespace testsupport {

void whenBoxOpens(std::function<Key(const SeenBox& box)> look) {
    qt::whenBoxOpens([look = std::move(look)](QMessageBox& box) {
        const SeenBox seen{
            toolkit::qt::string(box.windowTitle()),
            toolkit::qt::string(box.text()),
            box.icon() == QMessageBox::NoIcon     ? SeenBox::Icon::None
            : box.icon() == QMessageBox::Critical ? SeenBox::Icon::Stop
                                                  : SeenBox::Icon::Other,
            box.textFormat() == Qt::PlainText,
            int(box.buttons().size()),
        };
        // Any key other than Escape is pressed as Return.
        QTest::keyClick(&box, look(seen) == Key::Escape ? Qt::Key_Escape : Qt::Key_Return);
    });
}

}  // namespace testsupport
