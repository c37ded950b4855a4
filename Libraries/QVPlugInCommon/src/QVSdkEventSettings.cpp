#include "QVSdkEventSettings.h"

#include <QDataStream>
#include <QString>

namespace QuorvelSDK {

namespace {

// Straight from the wide characters: every event's settings pass here on a save.
QString ToQt(const wxString& text) { return QString::fromWCharArray(text.wc_str(), static_cast<int>(text.length())); }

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

}  // namespace QuorvelSDK
