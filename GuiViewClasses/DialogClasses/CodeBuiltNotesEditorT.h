#pragma once
// The least code-built element editor: name and description on top of one of
// the code-built templates. The element editors that add their own pages
// replace it.
#include "GuiViewClasses/DialogClasses/CodeBuiltEditorLayout.h"
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"

#include <wx/textctrl.h>

namespace Quorvel {

// Ids of the navigation buttons of the code-built editors.
enum { ID_EDITOR_OK_PREV = 10260, ID_EDITOR_OK_NEXT = 10261 };

template <class Base>
class CodeBuiltNotesEditorT : public Base {
 public:
  CodeBuiltNotesEditorT(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                        bool keepInserting, wxWindowID id, const wxString& title, const wxString& nameLabel,
                        const wxPoint& pos, const wxSize& size, long style)
      : Base(experiment, ownerList, creatingNew, keepInserting) {
    this->Create(parent, id, title, pos, size, style);
    const CodeBuiltEditorLayout layout =
        BuildCodeBuiltEditorLayout(this, nameLabel, ID_EDITOR_OK_PREV, ID_EDITOR_OK_NEXT);
    m_notes = layout.notes;
    this->SetCommonControls(layout.name, layout.notebook, layout.ok, layout.cancel, layout.okNext, layout.okPrev,
                            layout.buttons, false);
  }

  void SetDerivedDialogValues() override { m_notes->ChangeValue(this->WorkingCopy()->GetNotes()); }

  bool GetDialogValues(typename Base::ElementType* element) override {
    if (!Base::GetDialogValues(element)) return false;
    element->SetNotes(m_notes->GetValue());
    return true;
  }

 private:
  wxTextCtrl* m_notes = nullptr;
};

}  // namespace Quorvel
