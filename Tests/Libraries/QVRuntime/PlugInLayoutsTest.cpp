// The plug-ins' own layouts: each object loads and holds the controls the
// program looks up, by name and by XRC id, of the kind it takes them as.
#include "QVPlugIn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Quorvel;

namespace {

struct Control {
  // Serves both lookups: the window name as it stands, and the integer id that XRCID derives from
  // it.
  const char* name;
  // Points to wxWidgets' static class information, so nothing here owns or frees it.
  wxClassInfo* kind;
};

TEST(PlugInLayouts, EachObjectHoldsTheControlsTheProgramLooksUp) {
  // The lookups by id in the loop find only loaded plug-ins, so a failed load ends the test here.
  ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
  wxClassInfo* button = wxCLASSINFO(wxButton);
  wxClassInfo* text = wxCLASSINFO(wxTextCtrl);
  const struct {
    int plugIn;
    const char* object;
    // LoadObject matches the resource's class as well as its name, so a layout whose class changes
    // needs its entry here changed too.
    const char* className;
    std::vector<Control> controls;
  } cases[] = {
      {PLUGIN_KEYBOARD_INPUT,
       "dlg_edit_response",
       "wxDialog",
       {{"text_name", text},
        {"text_key", text},
        {"notebook", wxCLASSINFO(wxNotebook)},
        {"edit_notes", text},
        {"ID_OK_PREV", button},
        {"wxID_CANCEL", button},
        {"wxID_OK", button},
        {"ID_OK_NEXT", button}}},
      {PLUGIN_KEYBOARD_INPUT,
       "panel_config",
       "Halvorn::PanelWithVisibilityTracking",
       {{"list", wxCLASSINFO(wxListCtrl)},
        {"ID_NEW", button},
        {"ID_EDIT", button},
        {"ID_DELETE", button},
        {"ID_UP", button},
        {"ID_DOWN", button},
        {"ID_PREVIEW", button},
        {"book_for_helptext", wxCLASSINFO(wxChoicebook)}}},
      {PLUGIN_KEYBOARD_INPUT, "device_picture", "wxPanel", {{"text_device", wxCLASSINFO(wxStaticText)}}},
      {PLUGIN_PICTURE_EVENT,
       "panel_picture_event",
       "wxPanel",
       {{"ID_MN_USE_LIST_OR_FILE", wxCLASSINFO(wxChoice)},
        {"ID_MN_SELECT_LIST", wxCLASSINFO(wxChoice)},
        {"ID_BT_EDIT_STIM_LIST", button},
        {"ID_BT_CREATE_LIST", button},
        {"ID_BT_SELECT_FILE", button},
        {"ID_LABEL_FILE", wxCLASSINFO(wxStaticText)},
        {"ID_BT_PREVIEW", button},
        {"ID_CB_SHOW_GRID", wxCLASSINFO(wxCheckBox)}}},
  };
  // Parent of every loaded window; it must outlive the loop and destroys them all when the test
  // ends.
  wxFrame frame(nullptr, wxID_ANY, "Layouts");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    wxXmlResource* resources = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(c.plugIn)
                                   ->GetResources();
    ASSERT_NE(resources, nullptr);
    // LoadObject returns a plain wxObject; a failed load and an object that is no window both give
    // null here.
    auto* window = dynamic_cast<wxWindow*>(resources->LoadObject(&frame, c.object, c.className));
    ASSERT_NE(window, nullptr);
    for (const Control& control : c.controls) {
      // The search stays inside this window. Windows of earlier cases still hang on the frame, so
      // a wider search could find one of theirs.
      wxWindow* found = wxWindow::FindWindowByName(control.name, window);
      ASSERT_NE(found, nullptr) << control.name;
      // IsKindOf also accepts derived classes, so a layout may use a specialised button where
      // wxButton is listed.
      EXPECT_TRUE(found->IsKindOf(control.kind)) << control.name;
      // XRCID turns a stock name such as wxID_OK into the stock id itself; other names get an id
      // assigned at run time.
      EXPECT_EQ(window->FindWindow(XRCID(control.name)), found) << control.name;
    }
  }
}

}  // namespace
