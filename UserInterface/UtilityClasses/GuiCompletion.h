#pragma once
// Hands the result of work done off the GUI thread to the object that asked
// for it (a window, or any other wxTrackable): the result is handled on the GUI
// thread, never inside the call that hands it over, and not at all once the
// object has gone.
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/weakref.h>

#include <memory>
#include <utility>

template <typename Target>
class GuiCompletion {
 public:
  // Made on the GUI thread. Copies may go to any thread.
  explicit GuiCompletion(Target* target) : m_target(new wxWeakRef<Target>(target), &Release) {}

  // Any thread: finish(target) runs later on the GUI thread while the target
  // lives; with the program shutting down, nothing runs.
  template <typename Finish>
  void Post(Finish finish) const {
    if (!wxTheApp) return;
    wxTheApp->CallAfter([target = m_target, finish]() mutable {
      if (Target* alive = target->get()) finish(*alive);
    });
  }

 private:
  // The weak reference sits in its target's list of trackers, which only the
  // GUI thread may change.
  static void Release(wxWeakRef<Target>* ref) {
    if (wxThread::IsMain() || !wxTheApp) {
      delete ref;
      return;
    }
    wxTheApp->CallAfter([ref] { delete ref; });
  }

  std::shared_ptr<wxWeakRef<Target>> m_target;
};
