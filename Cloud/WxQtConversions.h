#pragma once
// Conversions of common values between wxWidgets and Qt.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

QString ToQString(const wxString& text);
wxString ToWxString(const QString& text);
// Always opaque, whatever the wx colour's alpha.
QColor ToQColor(const wxColour& colour);
// Face name, point size, weight and style; nothing else is carried over.
QFont ToQFont(const wxFont& font);
int ToQtFontWeight(int wxWeight);
QFont::Style ToQtFontStyle(int wxStyle);
// wxDefaultPosition and Qt's null point stand for each other.
QPoint ToQPoint(const wxPoint& point);
wxPoint ToWxPoint(const QPoint& point);
QRect ToQRect(const wxRect& rect);
wxRect ToWxRect(const QRect& rect);
QSize ToQSize(const wxSize& size);
wxSize ToWxSize(const QSize& size);
