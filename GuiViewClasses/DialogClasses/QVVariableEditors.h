#pragma once
// The value editors of the trial-variable editor's "Levels" tab. A value
// editor is no window: it is bound to one page and its control, loads a
// variable's levels into them once, and on OK replaces the variable's levels
// with what the page holds.
#include "NonPersistentHelpers/IListEditor.h"
#include "NonPersistentHelpers/IQVListCtrl.h"
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"

#include "HalvornVariable.h"
#include "QVSimpleListView.h"

#include <wx/list.h>
#include <wx/window.h>

#include <utility>
#include <vector>

class wxTextCtrl;

namespace Quorvel {

class QVVariableEditorBase {
 public:
  explicit QVVariableEditorBase(wxWindow* page) : m_page(page) {}
  virtual ~QVVariableEditorBase() = default;
  QVVariableEditorBase(const QVVariableEditorBase&) = delete;
  QVVariableEditorBase& operator=(const QVVariableEditorBase&) = delete;

  virtual void LoadValues(Halvorn::Var::Variable* variable) = 0;
  // False, leaving the variable as it was, when the page's values cannot be
  // stored; the editor has told the user why.
  virtual bool StoreValues(Halvorn::Var::Variable* variable) = 0;
  virtual int GetVariableType() const = 0;

 protected:
  wxWindow* m_page;
};

// Time limits, typed as one text of whole numbers.
class QVIntVariableEditor : public QVVariableEditorBase {
 public:
  QVIntVariableEditor(wxWindow* page, wxTextCtrl* text);

  void LoadValues(Halvorn::Var::Variable* variable) override;
  // Refuses, with a message naming it, a piece that is not a whole signed
  // 32-bit number.
  bool StoreValues(Halvorn::Var::Variable* variable) override;
  int GetVariableType() const override { return Halvorn::Var::VarTypeId_Integer; }

 private:
  wxTextCtrl* m_text;
  wxUniChar m_separator;
};

// Levels shown one per row, added and changed through a value dialog. The
// editor keeps copies of its own: the variable's levels change on OK only.
template <class ListCtrl, class Level>
class QVVariableEditorWithList : public QVVariableEditorBase {
 public:
  QVVariableEditorWithList(wxWindow* page, ListCtrl* list)
      : QVVariableEditorBase(page), m_list(list), m_listAdaptor(list), m_adapter(this) {
    m_list->InitColumns();
    m_handler = new QVOrderedListEditorEvtHandler(&m_adapter);
    m_page->PushEventHandler(m_handler);
  }
  ~QVVariableEditorWithList() override {
    m_page->RemoveEventHandler(m_handler);
    delete m_handler;
    for (Level* level : m_levels) delete level;
  }

  void LoadValues(Halvorn::Var::Variable* variable) override {
    for (const Halvorn::Var::SingleLevel* level : variable->GetValueList())
      if (const auto* ofType = dynamic_cast<const Level*>(level)) m_levels.push_back(new Level(*ofType));
    FillList();
  }

  // The variable takes copies: the editor's levels stay its own.
  bool StoreValues(Halvorn::Var::Variable* variable) override {
    variable->DeleteValueList();
    variable->SetValueList(m_levels);
    return true;
  }

  // Index -1 adds a value. True when a value was added or changed.
  virtual bool EditItem(int index) = 0;
  // Appends one row per level, keeping the list's selection.
  virtual void FillList() = 0;

  // The names of the other levels, in list order, compared exactly.
  wxStringList GetNamesInUseExcept(const wxString& name) const {
    wxStringList names;
    for (const Level* level : m_levels)
      if (level->GetName() != name) names.Add(level->GetName().wc_str());
    return names;
  }

  const std::vector<Level*>& GetLevels() const { return m_levels; }

 protected:
  // The list handler's view of the editor.
  class EditorAdapter : public IOrderedListEditor {
   public:
    explicit EditorAdapter(QVVariableEditorWithList* editor) : m_editor(editor) {}
    bool EditItem(int row) override { return m_editor->EditItem(row); }
    void DeleteItem(int row) override {
      delete m_editor->m_levels[row];
      m_editor->m_levels.erase(m_editor->m_levels.begin() + row);
    }
    void FillList() override { m_editor->FillList(); }
    IQVListCtrl* GetListCtrl() override { return &m_editor->m_listAdaptor; }
    void MoveItemUp(int row) override { std::swap(m_editor->m_levels[row], m_editor->m_levels[row - 1]); }
    void MoveItemDown(int row) override { std::swap(m_editor->m_levels[row], m_editor->m_levels[row + 1]); }

   private:
    QVVariableEditorWithList* m_editor;
  };

  // Appends the rows that `appendRow` makes of each level, then selects the
  // row that was selected before when it still exists.
  template <typename AppendRow>
  void FillRows(AppendRow appendRow) {
    const int selected = m_list->GetSelection();
    for (const Level* level : m_levels) appendRow(*level);
    if (selected >= 0 && selected < static_cast<int>(m_levels.size())) m_list->SetSelection(selected);
  }

  ListCtrl* m_list;
  IQVListCtrlImplForListCtrl m_listAdaptor;
  EditorAdapter m_adapter;
  std::vector<Level*> m_levels;
  QVOrderedListEditorEvtHandler* m_handler;
};

// Colours, each with its name.
class QVColorVariableEditor : public QVVariableEditorWithList<QVListCtrlColor, Halvorn::Var::ColorSingleLevel> {
 public:
  QVColorVariableEditor(wxWindow* page, QVListCtrlColor* list) : QVVariableEditorWithList(page, list) {}

  int GetVariableType() const override { return Halvorn::Var::VarTypeId_Colour; }
  bool EditItem(int index) override;
  void FillList() override;
};

// Places on the screen, a name with X and Y in pixels.
class QVLocationVariableEditor : public QVVariableEditorWithList<QVSimpleListView, Halvorn::Var::LocationSingleLevel> {
 public:
  QVLocationVariableEditor(wxWindow* page, QVSimpleListView* list) : QVVariableEditorWithList(page, list) {}

  int GetVariableType() const override { return Halvorn::Var::VarTypeId_Location; }
  bool EditItem(int index) override;
  void FillList() override;
};

}  // namespace Quorvel
