#pragma once
// Qt and wx strings meet in the document format and the fixture reader.
#include <QString>
#include <wx/string.h>

namespace Quorvel {

inline QString ToQt(const wxString& text) { return QString::fromUtf8(text.utf8_str().data()); }
inline wxString ToWx(const QString& text) { return wxString::FromUTF8(text.toUtf8().constData()); }

}  // namespace Quorvel
