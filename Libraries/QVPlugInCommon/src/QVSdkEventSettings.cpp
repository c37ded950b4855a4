/*
 * Keeps named settings as key and text pairs in one vector sorted by the UTF-8 bytes of the key,
 * so that a lookup is a binary search. Writing inserts at the position the search returns, which
 * keeps both the order and the uniqueness of keys. Integers are stored as decimal text and parsed
 * again on reading.
 */
#include "QVSdkEventSettings.h"

#include <algorithm>

namespace QuorvelSDK {

namespace {

bool NameBefore(const QVSdkEventSettings::Value& value, const std::string& key) { return value.first < key; }

}  // namespace

std::vector<QVSdkEventSettings::Value>::iterator QVSdkEventSettings::LowerBound(const std::string& key) {
  return std::lower_bound(m_values.begin(), m_values.end(), key, NameBefore);
}

// The pointer leads into the vector, so it holds only until the next Set or Remove.
const wxString* QVSdkEventSettings::Find(const wxString& name) const {
  const std::string key = name.utf8_string();
  auto found = std::lower_bound(m_values.begin(), m_values.end(), key, NameBefore);
  return found != m_values.end() && found->first == key ? &found->second : nullptr;
}

void QVSdkEventSettings::Remove(const wxString& name) {
  const std::string key = name.utf8_string();
  auto found = LowerBound(key);
  if (found != m_values.end() && found->first == key) m_values.erase(found);
}

void QVSdkEventSettings::SetString(const wxString& name, const wxString& value) {
  std::string key = name.utf8_string();
  auto found = LowerBound(key);
  if (found != m_values.end() && found->first == key)
    found->second = value;
  else
    m_values.emplace(found, std::move(key), value);
}

wxString QVSdkEventSettings::GetString(const wxString& key, const wxString& fallback) const {
  const wxString* found = Find(key);
  return found ? *found : fallback;
}

long QVSdkEventSettings::GetInt(const wxString& key, long fallback) const {
  const wxString* found = Find(key);
  long value = 0;
  // Text that is not wholly a number, such as "12px", gives the fallback.
  if (!found || !found->ToLong(&value)) return fallback;
  return value;
}

void QVSdkEventSettings::SetInt(const wxString& key, long value) { SetString(key, wxString::Format("%ld", value)); }

}  // namespace QuorvelSDK
