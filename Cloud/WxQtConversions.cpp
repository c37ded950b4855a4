/*
 * Value-by-value conversions between wxWidgets and Qt types, each a stateless function; text goes
 * through the Quorvel helpers.
 */
#include "Cloud/WxQtConversions.h"

#include "QtWxStrings.h"

QString ToQString(const wxString& text) { return Quorvel::ToQt(text); }

wxString ToWxString(const QString& text) { return Quorvel::ToWx(text); }

QColor ToQColor(const wxColour& colour) { return QColor(colour.Red(), colour.Green(), colour.Blue(), 255); }

QPoint ToQPoint(const wxPoint& point) {
  if (point == wxDefaultPosition) return QPoint(0, 0);
  return QPoint(point.x, point.y);
}

wxPoint ToWxPoint(const QPoint& point) {
  // isNull is true exactly for (0, 0), so the origin does not survive a round trip: wxPoint(0, 0)
  // comes back as (-1, -1).
  if (point.isNull()) return wxDefaultPosition;
  return wxPoint(point.x(), point.y());
}

QRect ToQRect(const wxRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

wxRect ToWxRect(const QRect& rect) { return wxRect(rect.x(), rect.y(), rect.width(), rect.height()); }

QSize ToQSize(const wxSize& size) { return QSize(size.x, size.y); }

wxSize ToWxSize(const QSize& size) { return wxSize(size.width(), size.height()); }
