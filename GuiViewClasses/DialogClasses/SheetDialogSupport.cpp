/*
 * Ends a sheet with a return code and links a drop-down of tags to the experiment: items are
 * filled in, an item gives a tag id, and the id gives the tag.
 */
#include "GuiViewClasses/DialogClasses/SheetDialogSupport.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"

#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVTagSet.h"

#include <wx/choice.h>
#include <wx/dialog.h>

#include <cstdint>

namespace SheetDialogSupport {

// EndModal is valid only inside a modal loop. Otherwise the code is stored by hand and the sheet
// is hidden, not destroyed.
void EndSheet(wxDialog* sheet, int code) {
  if (sheet->IsModal()) {
    sheet->EndModal(code);
  } else {
    sheet->SetReturnCode(code);
    sheet->Hide();
  }
}

void RefillTagChoice(Quorvel::QVExperiment* experiment, wxChoice* tags) {
  // Read before refilling, which replaces the items.
  const wxString shown = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(tags);
  ExperimentContentGuiHelpers::PopulateChoiceWithElementsFiltered(
      experiment, Quorvel::QVElementType_Tag, ExperimentContentGuiHelpers::TagLongNameLabel, {}, tags);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(tags, shown);
}

int TagIdOfItem(const wxChoice* tags, int item) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(tags->GetClientData(static_cast<unsigned>(item))));
}

const Quorvel::QVTag* FindTag(const Quorvel::QVExperiment* experiment, int tagId) {
  return experiment ? dynamic_cast<const Quorvel::QVTag*>(experiment->FindElement(Quorvel::QVElementType_Tag, tagId))
                    : nullptr;
}

}  // namespace SheetDialogSupport
