#include "Cloud/WxQtConversions.h"

namespace {

// The weight codes of wxWidgets 3.0, which older callers may pass.
constexpr int kLegacyLightWeight = 91;
constexpr int kLegacyBoldWeight = 92;

}  // namespace

QString ToQString(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.length()));
}

wxString ToWxString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return wxString::FromUTF8(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QColor ToQColor(const wxColour& colour) { return QColor(colour.Red(), colour.Green(), colour.Blue(), 255); }

QFont ToQFont(const wxFont& font) {
  QFont result(ToQString(font.GetFaceName()));
  result.setPointSize(font.GetPointSize());
  result.setWeight(ToQtFontWeight(font.GetWeight()));
  result.setStyle(ToQtFontStyle(font.GetStyle()));
  return result;
}

int ToQtFontWeight(int wxWeight) {
  switch (wxWeight) {
    case wxFONTWEIGHT_LIGHT:
    case kLegacyLightWeight:
      return QFont::Light;
    case wxFONTWEIGHT_BOLD:
    case kLegacyBoldWeight:
      return QFont::Bold;
    default:
      return QFont::Normal;
  }
}

QFont::Style ToQtFontStyle(int wxStyle) {
  switch (wxStyle) {
    case wxFONTSTYLE_ITALIC: return QFont::StyleItalic;
    case wxFONTSTYLE_SLANT: return QFont::StyleOblique;
    default: return QFont::StyleNormal;
  }
}

QPoint ToQPoint(const wxPoint& point) {
  if (point == wxDefaultPosition) return QPoint(0, 0);
  return QPoint(point.x, point.y);
}

wxPoint ToWxPoint(const QPoint& point) {
  if (point.isNull()) return wxDefaultPosition;
  return wxPoint(point.x(), point.y());
}

QRect ToQRect(const wxRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

wxRect ToWxRect(const QRect& rect) { return wxRect(rect.x(), rect.y(), rect.width(), rect.height()); }

QSize ToQSize(const wxSize& size) { return QSize(size.x, size.y); }

wxSize ToWxSize(const QSize& size) { return wxSize(size.width(), size.height()); }
