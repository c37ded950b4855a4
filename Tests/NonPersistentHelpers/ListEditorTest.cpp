// The list adaptors and the list editor handlers, driven through a window
// with the list and its buttons.
#include "Kit/GuiTestSupport.h"

#include "NonPersistentHelpers/IQVListCtrl.h"
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"
#include "NonPersistentHelpers/ReplaceControlCharactersInName.h"

#include "QVException.h"
#include "QVSimpleListView.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace testkit {
// What is logged while it lives, kept from the GUI log's pop-ups.
class CollectedLog : public wxLog {
 public:
  CollectedLog() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~CollectedLog() override { wxLog::SetActiveTarget(m_previous); }
  const std::vector<std::string>& Texts() const { return m_texts; }

 protected:
  void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
    m_texts.push_back(std::string(msg.utf8_str()));
  }

 private:
  wxLog* m_previous;
  std::vector<std::string> m_texts;
};
}  // namespace testkit

namespace {

TEST(ReplaceControlCharactersInName, EveryControlCharacterBecomesABlank) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"a\nb", "a b"}, {"\ttab", " tab"}, {"bell\a", "bell "}, {"b\bs", "b s"},
               {"cr\r\n", "cr  "}, {"plain", "plain"}};
  for (const auto& c : cases) {
    wxString name = c.typed;
    ReplaceControlCharactersInName(name);
    EXPECT_EQ(name, c.stored);
  }
}

// A list view answers the first of several selected rows; setting a
// selection leaves exactly one. Renaming keeps a list box's selection and
// leaves a list view's rows as they are.
TEST(ListAdaptors, SelectionAndRenaming) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Lists");
  auto* view = new QVSimpleListView(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  auto* box = new wxListBox(frame, wxID_ANY);
  int data[3] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    view->AppendWithData(wxString::Format("row %d", i), &data[i]);
    box->Append(wxString::Format("row %d", i), &data[i]);
  }
  IQVListCtrlImplForListCtrl viewAdaptor(view);
  IQVListCtrlImplForListBox boxAdaptor;
  boxAdaptor.Init(box);

  view->Select(2);
  view->Select(1);
  EXPECT_EQ(viewAdaptor.GetSelection(), 1);
  viewAdaptor.SetSelection(2);
  wxArrayInt rows;
  view->GetSelections(rows);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(viewAdaptor.GetSelection(), 2);
  viewAdaptor.SetString(2, "renamed");
  EXPECT_EQ(view->GetItemText(2), "row 2");

  boxAdaptor.SetSelection(1);
  boxAdaptor.SetString(1, "renamed");
  EXPECT_EQ(box->GetString(1), "renamed");
  EXPECT_EQ(boxAdaptor.GetSelection(), 1);

  for (IQVListCtrl* adaptor : std::vector<IQVListCtrl*>{&viewAdaptor, &boxAdaptor}) {
    EXPECT_EQ(adaptor->GetClientData(0), &data[0]);
    EXPECT_EQ(adaptor->GetClientData(3), nullptr);
    EXPECT_EQ(adaptor->Insert("first", 0), 0);
    adaptor->SetClientData(0, &data[2]);
    EXPECT_EQ(adaptor->GetClientData(0), &data[2]);
    EXPECT_EQ(adaptor->GetCount(), 4);
  }
  {
    testkit::CollectedLog log;
    EXPECT_EQ(CreateOwnerListAdaptor(frame), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Error with list items in base dialog."}));
  }
  frame->Destroy();
}

// Items in a vector, shown in a list view with New, Edit, Delete, Up, Down.
class Words : public IOrderedListEditor {
 public:
  explicit Words(QVSimpleListView* list) : m_adaptor(list) {}
  bool EditItem(int row) override {
    ++edits;
    if (throwOnNew && row == -1) throw QuorvelSDK::QVException("The model refused.");
    if (row == -1 && acceptNew) items.push_back("new");
    return row != -1 || acceptNew;
  }
  void DeleteItem(int row) override { items.erase(items.begin() + row); }
  bool CanModifyItem(int row) override { return row != lockedRow; }
  void FillList() override {
    ++fills;
    for (const std::string& item : items) m_adaptor.Insert(item, m_adaptor.GetCount());
  }
  IQVListCtrl* GetListCtrl() override { return &m_adaptor; }
  void MoveItemUp(int row) override { std::swap(items[row], items[row - 1]); }
  void MoveItemDown(int row) override { std::swap(items[row], items[row + 1]); }

  std::vector<std::string> items{"a", "b", "c"};
  int edits = 0;
  int fills = 0;
  int lockedRow = -1;
  bool acceptNew = true;
  bool throwOnNew = false;

 private:
  IQVListCtrlImplForListCtrl m_adaptor;
};

class ListEditorHandler : public testing::Test {
 protected:
  ListEditorHandler() : frame(new wxFrame(nullptr, wxID_ANY, "Editor")) {
    list = new QVSimpleListView(frame, XRCID("list"), wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    words = std::make_unique<Words>(list);
    for (const char* name : {"ID_NEW", "ID_EDIT", "ID_DELETE", "ID_UP", "ID_DOWN"})
      new wxButton(frame, XRCID(name), name);
    handler = new QVOrderedListEditorEvtHandler(words.get());
    frame->PushEventHandler(handler);
    frame->Show();
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return words->fills > 0; }));
  }
  ~ListEditorHandler() override {
    frame->RemoveEventHandler(handler);
    delete handler;
    frame->Destroy();
  }
  wxWindow* Button(const char* name) const { return frame->FindWindow(XRCID(name)); }
  bool Enabled(const char* name) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return Button(name)->IsEnabled();
  }

  wxFrame* frame;
  QVSimpleListView* list;
  std::unique_ptr<Words> words;
  QVOrderedListEditorEvtHandler* handler;
};

// The first idle event fills the list once and selects the first row.
TEST_F(ListEditorHandler, FillsOnTheFirstIdleEventOnly) {
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetSelection(), 0);
  testkit::PumpEvents();
  EXPECT_EQ(words->fills, 1);
  handler->RequestRefill();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return words->fills == 2; }));
}

// Up is off on the first row, Down on the last; everything is off with no
// selection or a row the editor will not let change.
TEST_F(ListEditorHandler, ButtonsFollowTheSelection) {
  EXPECT_FALSE(Enabled("ID_UP"));
  EXPECT_TRUE(Enabled("ID_DOWN"));
  EXPECT_TRUE(Enabled("ID_EDIT"));
  list->SetSelection(2);
  EXPECT_TRUE(Enabled("ID_UP"));
  EXPECT_FALSE(Enabled("ID_DOWN"));
  words->lockedRow = 2;
  for (const char* name : {"ID_UP", "ID_DOWN", "ID_EDIT", "ID_DELETE"}) EXPECT_FALSE(Enabled(name)) << name;
  list->SetSelection(-1);
  words->lockedRow = -1;
  for (const char* name : {"ID_UP", "ID_DOWN", "ID_EDIT", "ID_DELETE"}) EXPECT_FALSE(Enabled(name)) << name;
}

// Moving swaps in the model, refills and keeps the moved item selected.
TEST_F(ListEditorHandler, MovesKeepTheItemSelected) {
  list->SetSelection(1);
  testkit::SendButtonEvent(Button("ID_UP"));
  EXPECT_EQ(words->items, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(list->GetItemText(0), "b");
  EXPECT_EQ(list->GetSelection(), 0);
  testkit::SendButtonEvent(Button("ID_UP"));  // already first: nothing
  EXPECT_EQ(words->items, (std::vector<std::string>{"b", "a", "c"}));
  list->SetSelection(1);
  testkit::SendButtonEvent(Button("ID_DOWN"));
  EXPECT_EQ(words->items, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(list->GetSelection(), 2);
}

// Deleting the last of three selects the new last row; deleting the only
// row leaves nothing selected.
TEST_F(ListEditorHandler, DeletionKeepsASensibleSelection) {
  list->SetSelection(2);
  testkit::SendButtonEvent(Button("ID_DELETE"));
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetSelection(), 1);
  words->items = {"only"};
  handler->RequestRefill();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return list->GetCount() == 1; }));
  list->SetSelection(0);
  testkit::SendButtonEvent(Button("ID_DELETE"));
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetSelection(), -1);
}

// A new item refills and selects the last row; a cancelled one leaves the
// list alone; a refusal of the model is shown and the list stays usable.
TEST_F(ListEditorHandler, NewItemRefillsOnlyWhenCreated) {
  testkit::SendButtonEvent(Button("ID_NEW"));
  EXPECT_EQ(list->GetCount(), 4);
  EXPECT_EQ(list->GetSelection(), 3);
  const int fills = words->fills;
  words->acceptNew = false;
  testkit::SendButtonEvent(Button("ID_NEW"));
  EXPECT_EQ(words->fills, fills);

  words->throwOnNew = true;
  testkit::ModalDialogRecorder shown;
  testkit::SendButtonEvent(Button("ID_NEW"));
  ASSERT_EQ(shown.Dialogs().size(), 1u);
  EXPECT_EQ(shown.Dialogs()[0].message, "The model refused.");
  list->SetSelection(0);
  testkit::SendButtonEvent(Button("ID_EDIT"));
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(words->edits, 4);
}

}  // namespace
