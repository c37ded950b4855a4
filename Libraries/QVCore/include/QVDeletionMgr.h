#pragma once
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

  // Asks the user first when `askUser` (a "No" refuses), removes every link
  // to the element (for a tag set, to its tags too), from the experiment's
  // elements and from the working copies that editors hold, then deletes the
  // element when `deleteElement`. True when the deletion went ahead.
  bool HandleDeletion(RemovalType type, bool askUser, bool deleteElement);

 private:
  wxWindow* m_parent;
  QVExperiment* m_experiment;
  Minimal_QVElement* m_element;
};

}  // namespace Quorvel
