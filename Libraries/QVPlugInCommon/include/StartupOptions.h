#pragma once
#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/string.h>

namespace QuorvelSDK {

// One start-up option: its command-line names, where it may be kept in the
// preferences, and the text the usage shows.
class StartupParam {
 public:
  StartupParam(const wxString& shortName, const wxString& longName, const wxString& configPath,
               const wxString& description);

  void AddToParserAsOption(wxCmdLineParser& parser) const;
  void AddToParserAsSwitch(wxCmdLineParser& parser) const;

  const wxString& GetShortName() const { return m_shortName; }
  const wxString& GetLongName() const { return m_longName; }
  const wxString& GetConfigPath() const { return m_configPath; }
  const wxString& GetDescription() const { return m_description; }

 private:
  wxString m_shortName;
  wxString m_longName;
  wxString m_configPath;
  wxString m_description;
};

class QVSdkStartupOptions {
 public:
  QVSdkStartupOptions() = default;
  virtual ~QVSdkStartupOptions() = default;

  // Derived classes call this first; keeps the parser for GetValue until
  // ReleaseParser.
  virtual void Create(wxCmdLineParser& parser);

  // True when the switch (or option) was given.
  bool GetValue(const StartupParam& param) const;
  // Fills value when the option was given; leaves it alone otherwise.
  bool GetValue(const StartupParam& param, wxString* value) const;

  int GetLanguageCode() const { return m_language; }

 protected:
  void ReleaseParser() { m_parser = nullptr; }

 private:
  static wxString NameInParser(const StartupParam& param);

  wxCmdLineParser* m_parser = nullptr;
  int m_language = wxLANGUAGE_DEFAULT;
};

}  // namespace QuorvelSDK
