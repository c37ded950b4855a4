#include "QVRunOptions.h"

#include "AutomatedTestOutput.h"

namespace Quorvel {

void QVRunOptions::SetSaveCollectedDataFlag(bool save, const wxString& dataFile) {
  m_save = save;
  m_dataFile = dataFile;
}

void QVRunOptions::FlushTestOutput() { AutomatedTestOutput::Get().Flush(); }

bool QVRunOptions::PushAssertionFailureToAutomatedTestPluginIfPossible(const wxString& text) {
  return AutomatedTestOutput::Get().Push(text.utf8_str().data());
}

}  // namespace Quorvel
