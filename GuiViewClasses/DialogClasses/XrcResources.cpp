#include "GuiViewClasses/DialogClasses/XrcResources.h"

#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <QtGlobal>

#include "GuiViewClasses/ListCtrlClasses/QVListCtrlResponses.h"
#include "KitXmlHandlers.h"
#include "QVPanelSwitcher.h"

#include <wx/log.h>

int qInitResources_graphics();
int qCleanupResources_graphics();

void InitStartupXrcResources() {
  static bool done = false;
  if (done) return;
  done = true;
  wxInitAllImageHandlers();
  wxXmlResource::Get()->InitAllHandlers();
  wxXmlResource::Get()->InsertHandler(new QVListViewXmlHandler);
  wxXmlResource::Get()->InsertHandler(new Halvorn::PanelWithVisibilityTrackingXmlHandler);
  LoadBitmapXrcDatabase();
  // The layouts make these by class name; naming them here keeps their
  // registrations linked into every program that loads the layouts.
  for (const wxClassInfo* info : {wxCLASSINFO(QVPanelSwitcher), wxCLASSINFO(Quorvel::QVListCtrlResponses)})
    wxLogTrace("quorvel", "Layout class %s", info->GetClassName());
}

void LoadDialogXrcDatabaseOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  InitStartupXrcResources();
  LoadDialogXrcDatabase();
}

void InitXrcResources() {
  InitStartupXrcResources();
  LoadDialogXrcDatabaseOnce();
}

int RegisterQtResources() { return qInitResources_graphics(); }

int UnregisterQtResources() { return qCleanupResources_graphics(); }

namespace {
// The Qt bundle is there before main() runs and gone after it ends.
struct QtResourceRegistration {
  QtResourceRegistration() { RegisterQtResources(); }
  ~QtResourceRegistration() { UnregisterQtResources(); }
} g_qtResources;
}  // namespace
