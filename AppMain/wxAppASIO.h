#pragma once
// Ties the asynchronous-services layers to wxWidgets: the application starts
// its own layer at initialisation and stops it at exit; the document manager
// owns a polled layer that it drives on the GUI thread.
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include <boost/shared_ptr.hpp>

#include "AsynchronousServicesLayer.h"
#include "UserInterface/UtilityClasses/DocManagerOutsideHistory.h"

namespace Halvorn {

class wxAppASIO : public wxApp {
 public:
  ~wxAppASIO() override;
  bool OnInit() override;
  int OnExit() override;
  std::size_t PollAsynchronousServices();

 protected:
  boost::shared_ptr<HalvornAsynchronous::AsynchronousServicesLayer> m_layer;
};

class wxDocManagerASIO : public DocManagerOutsideHistory {
 public:
  enum { ID_POLL_TIMER = 4454 };

  wxDocManagerASIO(long flags, bool initialize, unsigned pollMs);
  ~wxDocManagerASIO() override;

  bool ProcessEvent(wxEvent& event) override;
  virtual void EnablePolling(bool on);

  bool IsPollingOn() const { return m_pollingOn; }
  bool HasPollTimer() const { return m_timer != nullptr; }
  HalvornAsynchronous::AsynchronousServicesLayer& GetLayer() { return *m_layer; }

 private:
  void OnPollTimer(wxTimerEvent& event);
  void Poll();

  boost::shared_ptr<HalvornAsynchronous::AsynchronousServicesLayer> m_layer;
  int m_pollMs;
  wxTimer* m_timer = nullptr;
  bool m_pollingOn = true;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Halvorn
