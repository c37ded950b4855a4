#pragma once
#include <wx/string.h>

#include <map>

namespace QuorvelSDK {

// An event's settings for the plug-in that presents it: named values that the
// plug-in's editor page writes and its run reads, saved with the document.
// The model owns one per event; the plug-in gives the names their meaning.
class QVSdkEventSettings {
 public:
  explicit QVSdkEventSettings(int plugInId = 0) : m_plugInId(plugInId) {}

  int GetPlugInID() const { return m_plugInId; }
  bool Has(const wxString& key) const { return m_values.count(key) != 0; }
  void Remove(const wxString& key) { m_values.erase(key); }
  wxString GetString(const wxString& key, const wxString& fallback = wxString()) const;
  void SetString(const wxString& key, const wxString& value) { m_values[key] = value; }
  // A value that is missing or not a whole number answers the fallback.
  long GetInt(const wxString& key, long fallback = 0) const;
  void SetInt(const wxString& key, long value);
  bool GetBool(const wxString& key, bool fallback = false) const { return GetInt(key, fallback ? 1 : 0) != 0; }
  void SetBool(const wxString& key, bool value) { SetInt(key, value ? 1 : 0); }
  const std::map<wxString, wxString>& Values() const { return m_values; }

  bool operator==(const QVSdkEventSettings& other) const {
    return m_plugInId == other.m_plugInId && m_values == other.m_values;
  }
  bool operator!=(const QVSdkEventSettings& other) const { return !(*this == other); }

 private:
  int m_plugInId;
  std::map<wxString, wxString> m_values;
};

}  // namespace QuorvelSDK
