#include "KeyboardResources.h"

#include "KitXmlHandlers.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel {

namespace {

// The keyboard's own layouts: its response editor, its configuration page
// with the responses list, and its device picture.
const char kKeyboardXrc[] = R"xrc(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="dlg_edit_response">
    <style>wxCAPTION|wxRESIZE_BORDER|wxSYSTEM_MENU|wxCLOSE_BOX|wxTAB_TRAVERSAL</style>
    <title>Keyboard Response</title>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <flag>wxGROW|wxALL</flag>
        <border>5</border>
        <object class="wxFlexGridSizer">
          <cols>2</cols>
          <growablecols>1</growablecols>
          <object class="sizeritem">
            <flag>wxALIGN_CENTER_VERTICAL|wxALL</flag>
            <border>5</border>
            <object class="wxStaticText" name="wxID_STATIC">
              <label>Response Name:</label>
            </object>
          </object>
          <object class="sizeritem">
            <flag>wxGROW|wxALL</flag>
            <border>5</border>
            <object class="wxTextCtrl" name="text_name"/>
          </object>
          <object class="sizeritem">
            <flag>wxALIGN_CENTER_VERTICAL|wxALL</flag>
            <border>5</border>
            <object class="wxStaticText" name="wxID_STATIC">
              <label>Key:</label>
            </object>
          </object>
          <object class="sizeritem">
            <flag>wxGROW|wxALL</flag>
            <border>5</border>
            <object class="wxTextCtrl" name="text_key">
              <tooltip>One character, or Space, Return, Tab, Backspace, Left, Right, Up, Down; empty for any key</tooltip>
            </object>
          </object>
        </object>
      </object>
      <object class="sizeritem">
        <option>1</option>
        <flag>wxGROW|wxLEFT|wxRIGHT</flag>
        <border>10</border>
        <object class="wxNotebook" name="notebook">
          <object class="notebookpage">
            <label>Description</label>
            <object class="wxPanel" name="ID_NOTES">
              <style>wxTAB_TRAVERSAL</style>
              <object class="wxBoxSizer">
                <orient>wxVERTICAL</orient>
                <object class="sizeritem">
                  <option>1</option>
                  <flag>wxGROW|wxALL</flag>
                  <border>5</border>
                  <object class="wxTextCtrl" name="edit_notes">
                    <size>200,60</size>
                    <style>wxTE_MULTILINE</style>
                  </object>
                </object>
              </object>
            </object>
          </object>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxALIGN_CENTER_HORIZONTAL|wxALL</flag>
        <border>5</border>
        <object class="wxBoxSizer">
          <orient>wxHORIZONTAL</orient>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>5</border>
            <object class="wxButton" name="ID_OK_PREV">
              <label>&lt;&lt; OK, Prev</label>
            </object>
          </object>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>5</border>
            <object class="wxButton" name="wxID_CANCEL">
              <label>Cancel</label>
            </object>
          </object>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>5</border>
            <object class="wxButton" name="wxID_OK">
              <label>OK</label>
              <default>1</default>
            </object>
          </object>
          <object class="sizeritem">
            <flag>wxALL</flag>
            <border>5</border>
            <object class="wxButton" name="ID_OK_NEXT">
              <label>OK, Next &gt;&gt;</label>
            </object>
          </object>
        </object>
      </object>
    </object>
  </object>
  <object class="Halvorn::PanelWithVisibilityTracking" name="panel_config">
    <style>wxTAB_TRAVERSAL</style>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <flag>wxALL</flag>
        <border>5</border>
        <object class="wxStaticText" name="wxID_STATIC">
          <label>Keyboard responses:</label>
        </object>
      </object>
      <object class="sizeritem">
        <option>1</option>
        <flag>wxGROW|wxALL</flag>
        <border>5</border>
        <object class="wxListCtrl" name="list" subclass="Quorvel::QVSimpleListView">
          <size>220,150</size>
          <style>wxLC_REPORT|wxLC_NO_HEADER|wxLC_SINGLE_SEL</style>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxALIGN_CENTER_HORIZONTAL|wxALL</flag>
        <border>5</border>
        <object class="wxBoxSizer">
          <orient>wxHORIZONTAL</orient>
          <object class="sizeritem">
            <object class="wxButton" name="ID_NEW"><label>New...</label></object>
          </object>
          <object class="sizeritem">
            <object class="wxButton" name="ID_EDIT"><label>Edit...</label></object>
          </object>
          <object class="sizeritem">
            <object class="wxButton" name="ID_DELETE"><label>Delete</label></object>
          </object>
          <object class="sizeritem">
            <object class="wxButton" name="ID_UP"><label>Up</label></object>
          </object>
          <object class="sizeritem">
            <object class="wxButton" name="ID_DOWN"><label>Down</label></object>
          </object>
          <object class="sizeritem">
            <object class="wxButton" name="ID_PREVIEW"><label>Preview</label></object>
          </object>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxGROW|wxALL</flag>
        <border>5</border>
        <object class="wxChoicebook" name="book_for_helptext">
          <object class="choicebookpage">
            <label>Several responses</label>
            <object class="wxPanel">
              <object class="wxBoxSizer">
                <orient>wxVERTICAL</orient>
                <object class="sizeritem">
                  <object class="wxStaticText">
                    <label>Each response is one key. Mark the correct ones in each event.</label>
                  </object>
                </object>
              </object>
            </object>
          </object>
          <object class="choicebookpage">
            <label>One response</label>
            <object class="wxPanel">
              <object class="wxBoxSizer">
                <orient>wxVERTICAL</orient>
                <object class="sizeritem">
                  <object class="wxStaticText">
                    <label>Add a response for each key the participant may press.</label>
                  </object>
                </object>
              </object>
            </object>
          </object>
        </object>
      </object>
    </object>
  </object>
  <object class="wxPanel" name="device_picture">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <flag>wxALIGN_CENTER|wxALL</flag>
        <border>20</border>
        <object class="wxStaticText" name="text_device">
          <label>Keyboard: the participant answers with key presses.</label>
        </object>
      </object>
    </object>
  </object>
</resource>
)xrc";

}  // namespace

std::unique_ptr<wxXmlResource> LoadKeyboardResources() {
  auto resources = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
  resources->InitAllHandlers();
  // The configuration page knows whether it was ever shown, and so whether
  // it has values to save.
  resources->AddHandler(new Halvorn::PanelWithVisibilityTrackingXmlHandler);
  wxStringInputStream stream(wxString::FromUTF8(kKeyboardXrc));
  auto document = std::make_unique<wxXmlDocument>();
  if (!document->Load(stream)) return nullptr;
  // The resources own the document from here on.
  if (!resources->LoadDocument(document.release(), "keyboard.xrc")) return nullptr;
  return resources;
}

}  // namespace Quorvel
