/*
 * Describes start-up parameters and reads them from a wxCmdLineParser. A parameter is added as an
 * option with a text value or as a plain switch, and can be looked up once the parser has parsed.
 * Create only stores the parser's address, so the parser must outlive the lookups.
 */
#include "StartupOptions.h"

namespace QuorvelSDK {

StartupParam::StartupParam(const wxString& shortName, const wxString& longName, const wxString& configPath,
                           const wxString& description)
    : m_shortName(shortName), m_longName(longName), m_configPath(configPath), m_description(description) {}

void StartupParam::AddToParserAsOption(wxCmdLineParser& parser) const {
  parser.AddOption(m_shortName, m_longName, m_description, wxCMD_LINE_VAL_STRING);
}

void StartupParam::AddToParserAsSwitch(wxCmdLineParser& parser) const {
  parser.AddSwitch(m_shortName, m_longName, m_description);
}

void QVSdkStartupOptions::Create(wxCmdLineParser& parser) { m_parser = &parser; }

wxString QVSdkStartupOptions::NameInParser(const StartupParam& param) {
  // wxCmdLineParser finds an entry by either of its names.
  return param.GetLongName().empty() ? param.GetShortName() : param.GetLongName();
}

bool QVSdkStartupOptions::GetValue(const StartupParam& param) const {
  // Before Create, every parameter counts as absent.
  return m_parser && m_parser->Found(NameInParser(param));
}

bool QVSdkStartupOptions::GetValue(const StartupParam& param, wxString* value) const {
  return m_parser && m_parser->Found(NameInParser(param), value);
}

}  // namespace QuorvelSDK
