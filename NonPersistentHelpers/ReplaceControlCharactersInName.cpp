/*
 * Replaces line feeds, tabs, bells, backspaces and carriage returns in place, each by one blank,
 * so a CR LF pair leaves two.
 */
#include "NonPersistentHelpers/ReplaceControlCharactersInName.h"

void ReplaceControlCharactersInName(wxString& name) {
  for (const char* control : {"\n", "\t", "\a", "\b", "\r"}) name.Replace(control, " ");
}
