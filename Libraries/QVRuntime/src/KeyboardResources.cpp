/*
 * Builds the keyboard plug-in's XRC layouts as text and has them parsed into one wxXmlResource.
 * Three functions each return one top-level object: the response dialog, the configuration page
 * and the device picture. LoadKeyboardResources joins them and adds the handler that the
 * configuration page's class needs. The object names are the contract with the code that loads
 * these layouts or searches the windows for a control, so a name changed here must change there
 * too.
 */
#include "KeyboardResources.h"

#include "KitXmlHandlers.h"
#include "XrcText.h"

#include <wx/xrc/xmlres.h>

namespace Quorvel {

namespace {

using namespace xrc;

// A label and its field, in the two columns of a grid.
std::string Field(const std::string& label, const std::string& control) {
  // Yields two cells, label first, so one call fills exactly one row of the two-column grid.
  return SizerItem(Label(label), kInRow, 5) + SizerItem(control, "wxGROW|wxALL", 5);
}

std::string ResponseDialog() {
  // The keyboard plug-in finds this field by its name. The key names in the tooltip are those
  // IsValidKeyName accepts, so both lists have to change together.
  const std::string key = Object(
      "wxTextCtrl", "text_key",
      Property("tooltip", "One character, or Space, Return, Tab, Backspace, Left, Right, Up, Down; empty for any key"));
  // Column indexes count from 0, so growablecols 1 gives extra width to the controls while the
  // labels keep theirs.
  const std::string fields =
      Object("wxFlexGridSizer", {},
             Property("cols", "2") + Property("growablecols", "1") +
                 Field("Response Name:", Object("wxTextCtrl", "text_name")) + Field("Key:", key));
  const std::string notes =
      Object("wxTextCtrl", "edit_notes", Property("size", "200,60") + Property("style", "wxTE_MULTILINE"));
  const std::string notebook =
      Object("wxNotebook", "notebook",
             Object("notebookpage", {},
                    Property("label", "Description") +
                        Object("wxPanel", "ID_NOTES",
                               Property("style", "wxTAB_TRAVERSAL") + Column(SizerItem(notes, "wxGROW|wxALL", 5, 1)))));
  const std::string buttons =
      Row(SizerItems({Button("ID_OK_PREV", "<< OK, Prev"), Button("wxID_CANCEL", "Cancel"),
                      Button("wxID_OK", "OK", Property("default", "1")), Button("ID_OK_NEXT", "OK, Next >>")},
                     "wxALL", 5));
  return Object("wxDialog", "dlg_edit_response",
                Property("style", "wxCAPTION|wxRESIZE_BORDER|wxSYSTEM_MENU|wxCLOSE_BOX|wxTAB_TRAVERSAL") +
                    Property("title", "Keyboard Response") +
                    Column(SizerItem(fields, "wxGROW|wxALL", 5) + SizerItem(notebook, "wxGROW|wxLEFT|wxRIGHT", 10, 1) +
                           SizerItem(buttons, "wxALIGN_CENTER_HORIZONTAL|wxALL", 5)));
}

// A page of the help-text book: one line of text under its title.
std::string HelpPage(const std::string& title, const std::string& text) {
  return Object("choicebookpage", {},
                Property("label", title) + Object("wxPanel", {}, Column(SizerItem(StaticText({}, text)))));
}

// The configuration page with the responses list.
std::string ConfigPanel() {
  // The subclass attribute makes the XRC loader create a QVSimpleListView in place of a plain
  // wxListCtrl. wxWidgets looks the class up by this exact name when the page is created.
  const std::string list = R"(<object class="wxListCtrl" name="list" subclass="Quorvel::QVSimpleListView">)" +
                           Property("size", "220,150") +
                           Property("style", "wxLC_REPORT|wxLC_NO_HEADER|wxLC_SINGLE_SEL") + "</object>";
  const std::string buttons =
      Row(SizerItems({Button("ID_NEW", "New..."), Button("ID_EDIT", "Edit..."), Button("ID_DELETE", "Delete"),
                      Button("ID_UP", "Up"), Button("ID_DOWN", "Down"), Button("ID_PREVIEW", "Preview")}));
  const std::string help =
      Object("wxChoicebook", "book_for_helptext",
             HelpPage("Several responses", "Each response is one key. Mark the correct ones in each event.") +
                 HelpPage("One response", "Add a response for each key the participant may press."));
  // CreateConfigPanel asks for this object by both its name and its class, so the two strings must
  // match the ones used there.
  return Object(
      "Halvorn::PanelWithVisibilityTracking", "panel_config",
      Property("style", "wxTAB_TRAVERSAL") +
          Column(SizerItem(Label("Keyboard responses:"), "wxALL", 5) + SizerItem(list, "wxGROW|wxALL", 5, 1) +
                 SizerItem(buttons, "wxALIGN_CENTER_HORIZONTAL|wxALL", 5) + SizerItem(help, "wxGROW|wxALL", 5)));
}

std::string DevicePicture() {
  return Object("wxPanel", "device_picture",
                Column(SizerItem(StaticText("text_device", "Keyboard: the participant answers with key presses."),
                                 "wxALIGN_CENTER|wxALL", 20)));
}

}  // namespace

std::unique_ptr<wxXmlResource> LoadKeyboardResources() {
  auto resources = xrc::LoadXrcResources(ResponseDialog() + ConfigPanel() + DevicePicture(), "keyboard.xrc");
  // The configuration page knows whether it was ever shown, and so whether
  // it has values to save.
  if (resources) resources->AddHandler(new Halvorn::PanelWithVisibilityTrackingXmlHandler);
  return resources;
}

}  // namespace Quorvel
