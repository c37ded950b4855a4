/*
 * Maps a stored code to the radio button that carries it and back, with a hidden button standing
 * in for a code that none of them has.
 */
#include "GuiViewClasses/DialogClasses/CodedRadioGroup.h"

namespace Quorvel {

void CodedRadioGroup::Close(wxWindow* parent) {
  // Created without wxRB_GROUP, so it joins the group of the radio button created just before it.
  m_none = new wxRadioButton(parent, wxID_ANY, wxString());
  m_none->Hide();
}

void CodedRadioGroup::Select(int code) {
  for (auto& [button, buttonCode] : m_buttons)
    if (buttonCode == code) {
      button->SetValue(true);
      return;
    }
  m_strayCode = code;
  m_none->SetValue(true);
}

int CodedRadioGroup::Code() const {
  for (const auto& [button, code] : m_buttons)
    if (button->GetValue()) return code;
  return m_strayCode;
}

bool CodedRadioGroup::IsOn(int code) const {
  for (const auto& [button, buttonCode] : m_buttons)
    if (buttonCode == code) return button->GetValue();
  return false;
}

void CodedRadioGroup::Enable(bool enable) {
  for (auto& entry : m_buttons) entry.first->Enable(enable);
}

}  // namespace Quorvel
