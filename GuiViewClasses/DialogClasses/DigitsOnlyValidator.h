#pragma once
// The filter of the editors' whole-number fields: only digits can be typed
// (no sign, exponent, comma or point). What was pasted is for the field's
// reader to judge, so the dialog's validation never refuses the field.
#include <wx/valtext.h>

namespace Quorvel {

class DigitsOnlyValidator : public wxTextValidator {
 public:
  DigitsOnlyValidator() : wxTextValidator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST) { SetCharExcludes("-+eE,."); }
  wxObject* Clone() const override { return new DigitsOnlyValidator(*this); }
  bool Validate(wxWindow*) override { return true; }
  bool TransferToWindow() override { return true; }
  bool TransferFromWindow() override { return true; }
};

}  // namespace Quorvel
