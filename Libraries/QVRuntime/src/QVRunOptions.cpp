#include "QVRunOptions.h"

namespace Quorvel {

void QVRunOptions::SetSaveCollectedDataFlag(bool save, const wxString& dataFile) {
  m_save = save;
  m_dataFile = dataFile;
}

}  // namespace Quorvel
