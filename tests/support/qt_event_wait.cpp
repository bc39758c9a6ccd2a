/*
 * Runs Qt's event loop for the given time through QTest::qWait.
 */
#include <QTest>

#include "tests/support/event_wait.h"

namespace testsupport {

void runEventsFor(std::chrono::milliseconds time) { QTest::qWait(int(time.count())); }

}  // namespace testsupport
