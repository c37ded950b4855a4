#pragma once
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// What the engine ran last, for tests: the group and, in presentation
// order, the block, trial and event of each step.
struct QVRunRecord {
  struct Step {
    wxString block;
    wxString trial;
    wxString event;
  };
  wxString group;
  bool preview = false;
  std::vector<Step> steps;

  // The program of the last run that got as far as presenting; empty before.
  static const QVRunRecord& Last();
  // The next run throws QVException with this message instead of
  // presenting; once.
  static void MakeNextRunThrow(const wxString& message);

  // The engine's side.
  static void Remember(QVRunRecord record);
  static void ThrowIfAsked();
};

}  // namespace Quorvel
