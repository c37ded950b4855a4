#include "GuiViewClasses/MiscGui/CloudExperimentPanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "AppMain/QVRunTaskView.h"

CloudExperimentPanel::CloudExperimentPanel(Quorvel::QVRunTaskView* view, Quorvel::QVExperiment* experiment,
                                           wxDocManager* manager, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanel(view->GetFrame(), id, pos, size, style), m_view(view), m_experiment(experiment),
      m_manager(manager) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_prompt = new wxStaticText(this, wxID_ANY, "Please enter your task code below.");
  sizer->Add(m_prompt, 0, wxALL, 20);
  SetSizer(sizer);
}

void CloudExperimentPanel::StartWithTaskIdFromCommandLine(int, bool) {}
