// Apart from the other conversions: a program that converts no font never
// links (nor loads) Qt's GUI library.
#include "Cloud/WxQtConversions.h"

namespace {

// The weight codes of wxWidgets 3.0, which older callers may pass.
constexpr int kLegacyLightWeight = 91;
constexpr int kLegacyBoldWeight = 92;

}  // namespace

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
