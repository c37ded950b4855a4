#pragma once
// Types keys into whatever holds the keyboard (a popped-up menu, say) a
// moment after it starts, from inside that window's own event loop.
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <vector>

namespace testkit {

class KeysLater : public wxTimer {
 public:
  explicit KeysLater(std::vector<int> keys, int delayMilliseconds = 300) : m_keys(std::move(keys)) {
    StartOnce(delayMilliseconds);
  }
  void Notify() override {
    wxUIActionSimulator simulator;
    for (int key : m_keys) simulator.Char(key);
  }

 private:
  std::vector<int> m_keys;
};

}  // namespace testkit
