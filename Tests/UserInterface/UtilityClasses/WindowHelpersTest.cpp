// The scope guard that destroys heap-made windows and the label setter that
// changes and lays out only what differs.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "Kit/GuiTestSupport.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include <functional>
#include <stdexcept>

namespace {

// Whether the window is gone once the pending deletions have run.
bool IsGone(const wxWeakRef<wxWindow>& window) {
  testkit::RunEventsUntil([&] { return !window; }, std::chrono::milliseconds(2000));
  return !window;
}

int ShowAndLeave(wxWindow*& made, bool early) {
  auto* dialog = new wxFileDialog(nullptr, "Select One or More Text Files", wxString(), wxString(),
                                  "Text Files (*.txt)|*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  made = dialog;
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (dialog->ShowModal() != wxID_OK) return 1;
  if (early) return 2;
  throw std::runtime_error("passing through");
}

TEST(WindowDestroyerAtScopeExit, DestroysTheWindowOnEveryWayOut) {
  testkit::ModalDialogRecorder answer([](wxDialog*) { return wxID_OK; });
  {
    wxWindow* made = nullptr;
    EXPECT_EQ(ShowAndLeave(made, true), 2);
    EXPECT_TRUE(IsGone(made));
  }
  {
    wxWindow* made = nullptr;
    EXPECT_THROW(ShowAndLeave(made, false), std::runtime_error);
    EXPECT_TRUE(IsGone(made));
  }
  testkit::ModalDialogRecorder cancel([](wxDialog*) { return wxID_CANCEL; });
  wxWindow* made = nullptr;
  EXPECT_EQ(ShowAndLeave(made, false), 1);
  EXPECT_TRUE(IsGone(made));
  EXPECT_EQ(cancel.Dialogs().size(), 1u);
}

TEST(WindowDestroyerAtScopeExit, DestroysAChildAtOnce) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  wxWeakRef<wxWindow> child;
  {
    auto* label = new wxStaticText(frame, wxID_ANY, "child");
    child = label;
    WindowDestroyerAtScopeExit destroyer(label);
  }
  EXPECT_FALSE(child);
  frame->Destroy();
}

// A box sizer that counts how often it lays its children out.
class CountingSizer : public wxBoxSizer {
 public:
  CountingSizer() : wxBoxSizer(wxHORIZONTAL) {}
  void RepositionChildren(const wxSize& minSize) override {
    ++layouts;
    wxBoxSizer::RepositionChildren(minSize);
  }
  int layouts = 0;
};

class StaticLabel : public testing::Test {
 protected:
  // The label's row and a second row beside it, each in a panel of its own.
  StaticLabel() : frame(new wxFrame(nullptr, wxID_ANY, "Labels")) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxPanel(frame);
    label = new wxStaticText(first, wxID_ANY, "_ items");
    row = new CountingSizer;
    row->Add(label, 0, wxALL, 5);
    first->SetSizer(row);
    auto* second = new wxPanel(frame);
    other = new CountingSizer;
    other->Add(new wxStaticText(second, wxID_ANY, "Import..."), 0, wxALL, 5);
    second->SetSizer(other);
    top->Add(first, 1, wxEXPAND);
    top->Add(second, 1, wxEXPAND);
    frame->SetSizer(top);
    frame->Show();
    testkit::PumpEvents();
    row->layouts = other->layouts = 0;
  }
  ~StaticLabel() override { frame->Destroy(); }

  wxFrame* frame;
  wxStaticText* label;
  CountingSizer* row;
  CountingSizer* other;
};

// The same text twice: the label changes and its rows are laid out once.
TEST_F(StaticLabel, TheSameTextTwiceLaysOutOnce) {
  const wxSize maxSize = label->GetMaxSize();
  UpdateStaticTextLabelIfChanged(label, row, other, "12 items", kNoLabelWrapping);
  UpdateStaticTextLabelIfChanged(label, row, other, "12 items", kNoLabelWrapping);
  EXPECT_EQ(label->GetLabel(), "12 items");
  EXPECT_EQ(row->layouts, 1);
  EXPECT_EQ(other->layouts, 1);
  EXPECT_EQ(label->GetMaxSize(), maxSize);

  UpdateStaticTextLabelIfChanged(label, row, nullptr, "12 Items", kNoLabelWrapping);
  EXPECT_EQ(label->GetLabel(), "12 Items");
  EXPECT_EQ(row->layouts, 2);
  EXPECT_EQ(other->layouts, 1);
  EXPECT_GE(label->GetSize().x, label->GetBestSize().x);
}

// A wrapped label holds line breaks of its own; the same text again still
// changes nothing.
TEST_F(StaticLabel, AWrapWidthLimitsTheLabel) {
  const wxString text = "A rather long description that cannot stand on one line of eighty pixels";
  UpdateStaticTextLabelIfChanged(label, row, nullptr, text, 80);
  EXPECT_EQ(label->GetMaxSize(), wxSize(80, -1));
  EXPECT_TRUE(label->GetLabel().Contains("\n"));
  UpdateStaticTextLabelIfChanged(label, row, nullptr, text, 80);
  EXPECT_EQ(row->layouts, 1);
  UpdateStaticTextLabelIfChanged(label, row, nullptr, text + " and more", 80);
  EXPECT_TRUE(label->GetLabel().EndsWith("more"));
  EXPECT_EQ(row->layouts, 2);
}

}  // namespace
