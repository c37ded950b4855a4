#include "QVSdkEventSettings.h"

#include "QVException.h"

#include <QDataStream>
#include <QString>

namespace QuorvelSDK {

namespace {

QString ToQt(const wxString& text) { return QString::fromUtf8(text.utf8_str().data()); }
wxString ToWx(const QString& text) { return wxString::FromUTF8(text.toUtf8().constData()); }

void CheckStream(const QDataStream& in, const char* what) {
  if (in.status() != QDataStream::Ok)
    throw QVException(wxString::Format("The event settings are damaged (%s).", what));
}

}  // namespace

wxString QVSdkEventSettings::GetString(const wxString& key, const wxString& fallback) const {
  auto found = m_values.find(key);
  return found == m_values.end() ? fallback : found->second;
}

long QVSdkEventSettings::GetInt(const wxString& key, long fallback) const {
  auto found = m_values.find(key);
  long value = 0;
  if (found == m_values.end() || !found->second.ToLong(&value)) return fallback;
  return value;
}

void QVSdkEventSettings::SetInt(const wxString& key, long value) {
  m_values[key] = wxString::Format("%ld", value);
}

void QVSdkEventSettings::WriteTo(QDataStream& out) const {
  out << qint32(m_plugInId) << quint32(m_values.size());
  for (const auto& [key, value] : m_values) out << ToQt(key) << ToQt(value);
}

void QVSdkEventSettings::ReadFrom(QDataStream& in) {
  qint32 plugInId = 0;
  quint32 count = 0;
  in >> plugInId >> count;
  CheckStream(in, "count");
  std::map<wxString, wxString> values;
  for (quint32 i = 0; i < count; ++i) {
    // Each pair needs at least its two length words, so a lying count ends
    // at the end of the stream instead of allocating.
    QString key, value;
    in >> key >> value;
    CheckStream(in, "value");
    values[ToWx(key)] = ToWx(value);
  }
  m_plugInId = plugInId;
  m_values = std::move(values);
}

}  // namespace QuorvelSDK
