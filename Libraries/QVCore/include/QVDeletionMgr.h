#pragma once
#include <wx/string.h>
#include <vector>

class wxWindow;

namespace Quorvel {

class Minimal_QVElement;
class QVExperiment;

// Deletes an element of the experiment together with every use of it.
class QVDeletionMgr {
 public:
  enum RemovalType { RemovalType_Element = 0 };

  // `parent` (may be null) parents the question to the user.
  QVDeletionMgr(wxWindow* parent, QVExperiment* experiment, Minimal_QVElement* element);
  // For the parameter of that name.
  QVDeletionMgr(wxWindow* parent, QVExperiment* experiment, const wxString& parameterName);
  // Several elements, deleted in the order given, after one question.
  QVDeletionMgr(wxWindow* parent, QVExperiment* experiment, const std::vector<Minimal_QVElement*>& elements);

  // Asks the user first when `askUser` (a "No" refuses), removes every link
  // to the element (for a tag set, to its tags too), from the experiment's
  // elements and from the working copies that editors hold, then deletes the
  // element when `deleteElement`. True when the deletion went ahead.
  bool HandleDeletion(RemovalType type, bool askUser, bool deleteElement);
  // Asks the user first when `askUser` (a "No" refuses), removes every
  // criterion and action naming the parameter, in the experiment and in the
  // editors' working copies, then the parameter. True when it went ahead.
  bool HandleDeletionOfParameter(bool askUser = true);

 private:
  bool Confirm(bool deleteElement) const;
  void Remove(Minimal_QVElement* element, bool deleteElement);

  wxWindow* m_parent;
  QVExperiment* m_experiment;

  wxString m_parameterName;
  std::vector<Minimal_QVElement*> m_elements;
};

}  // namespace Quorvel
