/*
 * Hands out two plain function pointers in a struct, one creating the criteria panel and one the
 * action panel, so that a caller can build either through its interface without including the
 * concrete classes.
 */
#include "GuiViewClasses/RulesCriteriaActions/RowBuilderPanelMakers.h"

#include "GuiViewClasses/RulesCriteriaActions/CriteriaExpressionPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"

namespace {

Interface_CriteriaRowsPanel* MakeCriteriaRows(Quorvel::Interface_MasterQVObjectEditor* editor, int context,
                                              wxWindow* parent, int id, long style) {
  return new CriteriaExpressionPanel(editor, context, parent, id, wxDefaultPosition, wxDefaultSize, style);
}

Interface_ActionRowsPanel* MakeActionRows(Quorvel::Interface_MasterQVObjectEditor* editor, int context,
                                          wxWindow* parent, int id, long style) {
  // wxWidgets destroys a child window with its parent, so the returned pointer does not own the
  // panel.
  return new PanelForActionsRows(editor, context, parent, id, wxDefaultPosition, wxDefaultSize, style);
}

}  // namespace

RuleRowPanelMakers MakeRowBuilderPanels() {
  RuleRowPanelMakers makers;
  makers.criteria = &MakeCriteriaRows;
  makers.actions = &MakeActionRows;
  return makers;
}
