#pragma once
// How the pages, rule panels and helpers of an element editor reach it.
class IQVListCtrl;

namespace Quorvel {

class Interface_UsesRules;
class Minimal_QVElement;
class QVExperiment;

class Interface_MasterQVObjectEditor {
 public:
  virtual ~Interface_MasterQVObjectEditor() = default;
  // True while the edited element is new and not yet in the experiment.
  virtual bool IsCreatingNewElement() = 0;
  virtual QVExperiment* GetExperiment() = 0;
  virtual Minimal_QVElement* GetWorkingCopy() = 0;
  // The element as the experiment holds it; null while creating.
  virtual Minimal_QVElement* GetOriginalElement() = 0;
  // The owner list; null when it could not be wrapped.
  virtual IQVListCtrl* GetListCtrl() = 0;
  // Null for element types without rules.
  virtual Interface_UsesRules* GetWorkingCopyRulesInterface() = 0;
  virtual bool IsEditorShownOnScreen() = 0;
  virtual bool IsExperimentLocked() = 0;
};

}  // namespace Quorvel
