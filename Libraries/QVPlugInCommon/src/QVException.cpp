/*
 * Keeps the message also as UTF-8 and can show it in a modal error box.
 */
#include "QVException.h"

#include <wx/msgdlg.h>

namespace QuorvelSDK {

QVException::QVException(const wxString& message) : m_message(message), m_utf8(message.utf8_str()) {}

void QVException::DisplayErrorMessage() const {
  wxMessageBox(m_message, _("Quorvel Error"), wxOK | wxICON_ERROR);
}

}  // namespace QuorvelSDK
