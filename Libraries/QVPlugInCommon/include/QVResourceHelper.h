#pragma once
#include <wx/string.h>

class QVResourceHelper {
 public:
  // Full path of a support file shipped with the program: looked up beside the
  // executable, then in ../share/ambrix of an installed layout. Empty when absent.
  static wxString FindPath_SharedSupport_OrWin32Substitute(const wxString& fileName);
  // The folder that holds the running executable.
  static wxString GetExecutableFolder();
};
