#pragma once
// The experiment document. The element classes, the element container and the
// stored format live beside it in this library.
#include "QVCompiledExperiment.h"
#include "QVRunOptions.h"

#include <wx/docview.h>

#include <boost/shared_ptr.hpp>

namespace Quorvel {

class QVParticipantGroup;

// The experiment's cloud settings.
class QVCloudSettings {
 public:
  // 1: balanced assignment; any other value: the id of the group to run.
  int GetGroupAssignment() const { return m_groupAssignment; }
  void SetGroupAssignment(int value) { m_groupAssignment = value; }

 private:
  int m_groupAssignment = 1;
};

class QVExperiment : public wxDocument, public Interface_ExpandedExperiment {
 public:
  QVExperiment();
  ~QVExperiment() override;

  // Registers the one document template ("*.qv6", also reading "*.qv4" and
  // "*.qv5") whose documents show in views of the given class.
  static void CreateOneWxDocTemplate(wxDocManager* docManager, wxClassInfo* viewClassInfo);

  QVRunOptions& GetRunOptions() override;
  boost::shared_ptr<QVCloudSettings> GetCloudSettings();

  QVParticipantGroup* GetGroupElementById(int id);
  QVParticipantGroup* GetGroupElementByName(const wxString& name);
  // The first group and the number of groups.
  QVParticipantGroup* GetDefaultGroup(int* count);

  // Builds the runnable form into `compiled` and returns the expanded copy of
  // the experiment that the compiled experiment owns (null when it cannot be built).
  Interface_ExpandedExperiment* InstructCompiledExperimentBuilderToBuild(QVCompiledExperiment& compiled, bool preview);

  // Told when its document becomes the one the user works with.
  void OnSetActive();

  bool IsLocked(wxString* reason) const;

 private:
  wxDECLARE_DYNAMIC_CLASS(QVExperiment);
};

}  // namespace Quorvel
