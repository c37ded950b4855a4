#pragma once
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace QuorvelSDK {

// An event's settings for the plug-in that presents it: named values that the
// plug-in's editor page writes and its run reads, saved with the document.
// The model owns one per event; the plug-in gives the names their meaning.
// An event holds one or two values and a document holds many events, so they
// sit in a vector kept sorted by name rather than in a tree of nodes, each
// name in UTF-8: the short names the plug-ins use then need no allocation.
// UTF-8 sorts as the code points do, so the order is the names' as wxStrings.
class QVSdkEventSettings {
 public:
  using Value = std::pair<std::string, wxString>;

  explicit QVSdkEventSettings(int plugInId = 0) : m_plugInId(plugInId) {}

  int GetPlugInID() const { return m_plugInId; }
  bool Has(const wxString& key) const { return Find(key) != nullptr; }
  void Remove(const wxString& key);
  wxString GetString(const wxString& key, const wxString& fallback = wxString()) const;
  void SetString(const wxString& key, const wxString& value);
  // A value that is missing or not a whole number answers the fallback.
  long GetInt(const wxString& key, long fallback = 0) const;
  void SetInt(const wxString& key, long value);
  bool GetBool(const wxString& key, bool fallback = false) const { return GetInt(key, fallback ? 1 : 0) != 0; }
  void SetBool(const wxString& key, bool value) { SetInt(key, value ? 1 : 0); }
  // Sorted by name, each name once; the names in UTF-8.
  const std::vector<Value>& Values() const { return m_values; }

  bool operator==(const QVSdkEventSettings& other) const {
    return m_plugInId == other.m_plugInId && m_values == other.m_values;
  }
  bool operator!=(const QVSdkEventSettings& other) const { return !(*this == other); }

 private:
  std::vector<Value>::iterator LowerBound(const std::string& key);
  const wxString* Find(const wxString& key) const;

  int m_plugInId;
  std::vector<Value> m_values;
};

}  // namespace QuorvelSDK
