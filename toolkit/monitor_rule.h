#pragma once
// Where a window goes when it is shown on another monitor than the one it should open on.

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

namespace toolkit {

// The new top-left corner of `window` (its outer frame), which lies on monitor `current`,
// when it must open on monitor `target`. On the same monitor nothing moves. Otherwise
// it keeps its offset from the monitor's top-left corner, then is pulled left and up
// until its right and bottom edges lie inside the target; left and top are not clamped.
QPoint placeOnMonitor(const QRect& window, const QRect& current, const QRect& target);

// The monitor a window lies on: the one under the centre of its frame, else the one Qt gave it.
QScreen* monitorOf(const QWidget& window);

}  // namespace toolkit
