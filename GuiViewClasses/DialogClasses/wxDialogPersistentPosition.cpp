#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include "QVException.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

namespace Quorvel {

namespace {

const char* const kKeyX = "window_x";
const char* const kKeyY = "window_y";
const char* const kKeyWidth = "window_width";
const char* const kKeyHeight = "window_height";

bool LiesWithinWorkArea(const wxRect& rect) { return wxGetClientDisplayRect().Intersect(rect) == rect; }

// Switches the configuration's path for a scope and puts the old one back.
class ConfigPathScope {
 public:
  ConfigPathScope(wxConfigBase* config, const wxString& path) : m_config(config), m_old(config->GetPath()) {
    m_config->SetPath(path);
  }
  ~ConfigPathScope() { m_config->SetPath(m_old); }

 private:
  wxConfigBase* m_config;
  wxString m_old;
};

}  // namespace

int wxDialogPersistentPosition::ShowModal() {
  m_enteringModal = true;
  const int result = wxDialog::ShowModal();
  m_enteringModal = false;
  return result;
}

bool wxDialogPersistentPosition::Show(bool show) {
  const bool enteringModal = show && m_enteringModal;
  m_enteringModal = false;
  try {
    return ShowRememberingPosition(show);
  } catch (const QuorvelSDK::QVException& exception) {
    exception.DisplayErrorMessage();
    // The modal loop would otherwise start over a dialog that may never have
    // appeared, and nothing could end it.
    if (enteringModal) CallAfter(&wxDialogPersistentPosition::EndModalAfterFailedShow);
    return false;
  } catch (...) {
    wxLogError("An error occurred.  No further details are available.");
    if (wxLog* log = wxLog::GetActiveTarget()) log->Flush();
    throw;
  }
}

bool wxDialogPersistentPosition::ShowRememberingPosition(bool show) {
  wxConfigBase* config = wxConfigBase::Get(true);
  if (config) {
    const wxString group = "/" + GetPersistenceName();
    if (show && config->HasGroup(group)) {
      ConfigPathScope scope(config, group + "/");
      wxRect rect(-1, -1, -1, -1);
      config->Read(kKeyX, &rect.x);
      config->Read(kKeyY, &rect.y);
      config->Read(kKeyWidth, &rect.width);
      config->Read(kKeyHeight, &rect.height);
      if (LiesWithinWorkArea(rect)) SetSize(rect);
    } else if (!show && IsShown()) {
      const wxRect rect = GetRect();
      if (LiesWithinWorkArea(rect)) {
        ConfigPathScope scope(config, group + "/");
        config->Write(kKeyX, rect.x);
        config->Write(kKeyY, rect.y);
        config->Write(kKeyWidth, rect.width);
        config->Write(kKeyHeight, rect.height);
      }
    }
  }
  return wxDialog::Show(show);
}

void wxDialogPersistentPosition::EndModalAfterFailedShow() {
  if (IsModal()) EndModal(wxID_CANCEL);
}

}  // namespace Quorvel

int SelectItemWithClientData(wxControlWithItems* control, void* data) {
  for (unsigned int index = 0; index < control->GetCount(); ++index) {
    if (control->GetClientData(index) == data) {
      control->SetSelection(static_cast<int>(index));
      return static_cast<int>(index);
    }
  }
  return -1;
}
