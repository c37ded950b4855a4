#include "QVSdkEventSettings.h"

namespace QuorvelSDK {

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

}  // namespace QuorvelSDK
