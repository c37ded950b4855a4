#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include "QVException.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

#include <algorithm>

namespace Quorvel {

namespace {

const char* const kKeyX = "window_x";
const char* const kKeyY = "window_y";
const char* const kKeyWidth = "window_width";
const char* const kKeyHeight = "window_height";

bool LiesWithinWorkArea(const wxRect& rect) { return wxGetClientDisplayRect().Intersect(rect) == rect; }

// The frame last seen around any dialog of the process: the same window
// manager draws them all alike. (-1, -1) until one was seen.
wxSize g_lastDecoration(-1, -1);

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
      if (LiesWithinWorkArea(rect)) PlaceFrame(rect);
    } else if (!show && IsShown()) {
      ForgetPendingFrame();
      LearnDecoration();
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
  if (show && !IsShown()) KeepWithinWorkArea();
  return wxDialog::Show(show);
}

// The toolkit sizes a hidden window without its frame and learns the frame
// only once the window manager has framed it: the client area is what can be
// set reliably, so the frame is taken off with the decoration last seen, and
// put right once the real one is known (the first dialog of a process can
// only guess).
void wxDialogPersistentPosition::PlaceFrame(const wxRect& frame) {
  const wxSize decoration = Decoration();
  SetClientSize(frame.GetSize() - wxSize(std::max(decoration.x, 0), std::max(decoration.y, 0)));
  Move(frame.GetPosition());
  if (m_pendingFrame.IsEmpty()) Bind(wxEVT_IDLE, &wxDialogPersistentPosition::OnIdleUntilDecorationKnown, this);
  m_pendingFrame = frame;
}

void wxDialogPersistentPosition::ForgetPendingFrame() {
  if (m_pendingFrame.IsEmpty()) return;
  Unbind(wxEVT_IDLE, &wxDialogPersistentPosition::OnIdleUntilDecorationKnown, this);
  m_pendingFrame = wxRect();
}

void wxDialogPersistentPosition::KeepWithinWorkArea() {
  const wxRect work = wxGetClientDisplayRect();
  const wxSize decoration = Decoration();
  const wxSize frameSize = GetClientSize() + wxSize(std::max(decoration.x, 0), std::max(decoration.y, 0));
  const wxPoint position = GetPosition();
  // A window the toolkit places itself is centred by it.
  wxRect frame(position != wxDefaultPosition ? position
                                             : wxPoint(work.x + (work.width - frameSize.x) / 2,
                                                       work.y + (work.height - frameSize.y) / 2),
               frameSize);
  if (LiesWithinWorkArea(frame)) return;
  frame.width = std::min(frame.width, work.width);
  frame.height = std::min(frame.height, work.height);
  frame.x = std::clamp(frame.x, work.x, work.GetRight() + 1 - frame.width);
  frame.y = std::clamp(frame.y, work.y, work.GetBottom() + 1 - frame.height);
  PlaceFrame(frame);
}

wxSize wxDialogPersistentPosition::Decoration() const {
  return m_decoration.x >= 0 ? m_decoration : g_lastDecoration;
}

// Only a frame teaches: no frame is also what the toolkit reports before the
// manager answered, and what a display without a manager shows.
void wxDialogPersistentPosition::LearnDecoration() {
  const wxSize decoration = GetSize() - GetClientSize();
  if (decoration.x <= 0 && decoration.y <= 0) return;
  m_decoration = decoration;
  g_lastDecoration = decoration;
}

void wxDialogPersistentPosition::OnIdleUntilDecorationKnown(wxIdleEvent& event) {
  event.Skip();
  const wxSize decoration = GetSize() - GetClientSize();
  if (!IsShown() || (decoration.x <= 0 && decoration.y <= 0)) return;
  const wxRect frame = m_pendingFrame;
  ForgetPendingFrame();
  LearnDecoration();
  if (GetSize() != frame.GetSize()) SetClientSize(frame.GetSize() - decoration);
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
