#pragma once
// Rectangles and points between the toolkit and Qt, and the monitor a window lies on.

#include <QPoint>
#include <QRect>

#include "toolkit/monitor_rule.h"

class QScreen;
class QWidget;

namespace toolkit::qt {

inline raster::Rect rect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QRect qrect(const raster::Rect& r) { return {r.x, r.y, r.width, r.height}; }
inline QPoint qpoint(Point p) { return {p.x, p.y}; }

// The monitor a window lies on: the one under the centre of its frame, else the one Qt gave it.
QScreen* monitorOf(const QWidget& window);

}  // namespace toolkit::qt
