#pragma once
// A group of radio buttons that stands for one stored code. A code that no
// button has selects a hidden extra button of the group (GTK always keeps
// one button on) and is written back as it was until the user picks one.
#include <wx/radiobut.h>

#include <utility>
#include <vector>

namespace Quorvel {

class CodedRadioGroup {
 public:
  // The buttons must be the group's, in creation order; the hidden one is
  // created by Close right after the last of them.
  void Add(wxRadioButton* button, int code) { m_buttons.emplace_back(button, code); }
  void Close(wxWindow* parent);

  void Select(int code);
  // The code of the button that is on; the stored code while the hidden one is.
  int Code() const;
  bool IsOn(int code) const;
  bool HasKnownCodeOn() const { return !m_none || !m_none->GetValue(); }
  void Enable(bool enable);

 private:
  std::vector<std::pair<wxRadioButton*, int>> m_buttons;
  wxRadioButton* m_none = nullptr;
  int m_strayCode = 0;
};

}  // namespace Quorvel
