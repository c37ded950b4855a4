#pragma once
// The kept sheets' choice of the experiment's tags.
#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"

#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVTagSet.h"

#include <wx/choice.h>

#include <cstdint>

namespace SheetDialogSupport {

// Every tag of the experiment by its long name, its id as the item's data; the
// text shown before is selected again, else the first item.
inline void RefillTagChoice(Quorvel::QVExperiment* experiment, wxChoice* tags) {
  const wxString shown = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(tags);
  ExperimentContentGuiHelpers::PopulateChoiceWithElementsFiltered(
      experiment, Quorvel::QVElementType_Tag, ExperimentContentGuiHelpers::TagLongNameLabel, {}, tags);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(tags, shown);
}

inline int TagIdOfItem(const wxChoice* tags, int item) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(tags->GetClientData(static_cast<unsigned>(item))));
}

// Null without an experiment or without a tag of that id.
inline const Quorvel::QVTag* FindTag(const Quorvel::QVExperiment* experiment, int tagId) {
  return experiment ? dynamic_cast<const Quorvel::QVTag*>(experiment->FindElement(Quorvel::QVElementType_Tag, tagId))
                    : nullptr;
}

}  // namespace SheetDialogSupport
