#pragma once
#include <wx/event.h>

// Sent up from a plug-in's page when the device's model changed, so that its
// responses are made anew; a handler may refuse the change.
class QVModelChangedEvent : public wxCommandEvent {
 public:
  explicit QVModelChangedEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
  wxEvent* Clone() const override { return new QVModelChangedEvent(*this); }

  void Allow(bool allow) { m_allow = allow; }
  bool IsAllowed() const { return m_allow; }

 private:
  bool m_allow = true;
};

wxDECLARE_EVENT(QV_EVT_MODEL_CHANGED, QVModelChangedEvent);
