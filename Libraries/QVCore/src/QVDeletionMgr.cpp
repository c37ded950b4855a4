/*
 * Deletes elements or a parameter from an experiment, or only removes the uses of elements, after
 * an optional question to the user. HandleDeletion confirms, notes where each element stands, and
 * then lets Remove clear the references before it deletes anything. Tag sets take their tags along
 * throughout, both in the count shown to the user and in the removal. Parameters are found by name
 * and follow a separate, shorter path.
 */
#include "QVDeletionMgr.h"

#include "ParameterUses.h"
#include "QVExperiment.h"
#include "QVTagSet.h"
#include "QVUserQuestions.h"

#include <vector>

namespace Quorvel {

namespace {

// The elements that go with `element`: a tag set takes its tags along.
std::vector<Minimal_QVElement*> WithDependents(QVExperiment& experiment, Minimal_QVElement* element) {
  // The element itself comes first; CountUsers relies on that to leave it out, and Remove to
  // delete it last. Tag ids that no longer resolve are left out.
  std::vector<Minimal_QVElement*> going{element};
  if (auto* set = dynamic_cast<QVTagSet*>(element)) {
    QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
    for (int i = 0; i < tags.GetCount(); ++i)
      if (Minimal_QVElement* tag = experiment.FindElement(QVElementType_Tag, tags.GetIDAt(i))) going.push_back(tag);
  }
  return going;
}

// Counts elements, not references: one that uses a set and two of its tags adds 1, because the
// inner loop stops at the first match.
int CountUsers(QVExperiment& experiment, const std::vector<Minimal_QVElement*>& going) {
  int users = 0;
  for (int type : QVExperiment::StoredElementTypes()) {
    const QVElementsList* list = experiment.GetElementsOfType(type);
    for (int i = 0; i < list->GetCount(); ++i) {
      const Minimal_QVElement* candidate = list->GetAt(i);
      if (candidate == going.front()) continue;
      for (const Minimal_QVElement* element : going)
        if (candidate->IsUsing(element)) {
          ++users;
          break;
        }
    }
  }
  return users;
}

// With keepTheSetsOwnList, a tag loses its uses elsewhere but stays in the set that owns it. The
// cast to QVElement is reached only after the type test has shown a tag.
void RemoveUses(QVExperiment& experiment, const Minimal_QVElement* element, bool keepTheSetsOwnList) {
  for (int type : QVExperiment::StoredElementTypes()) {
    QVElementsList* list = experiment.GetElementsOfType(type);
    for (int i = 0; i < list->GetCount(); ++i) {
      Minimal_QVElement* user = list->GetAt(i);
      // A tag set that keeps living keeps its tags.
      if (keepTheSetsOwnList && element->GetElementType() == QVElementType_Tag &&
          user->GetID() == static_cast<const QVElement*>(element)->GetParentIdFromTagId() &&
          type == QVElementType_TagSet)
        continue;
      user->RemoveUsesOf(element);
    }
  }
  // Registered copies are not in the experiment's lists, so the loop above does not reach them and
  // they need a pass of their own.
  for (Minimal_QVElement* copy : experiment.GetDeletionListeners()) {
    if (keepTheSetsOwnList && copy->GetElementType() == QVElementType_TagSet) continue;
    copy->RemoveUsesOf(element);
  }
}

bool IsListed(QVExperiment& experiment, const Minimal_QVElement* element) {
  const QVElementsList_Concrete* list = experiment.GetConcreteListOfType(element->GetElementType());
  // The pointers are compared as well as the ids, so another object carrying the id of a listed
  // element does not count as listed.
  return list && list->FindElementByID(element->GetID()) == element;
}

}  // namespace

QVDeletionMgr::QVDeletionMgr(wxWindow* parent, QVExperiment* experiment, Minimal_QVElement* element)
    : m_parent(parent), m_experiment(experiment) {
  if (element) m_elements.push_back(element);
}

QVDeletionMgr::QVDeletionMgr(wxWindow* parent, QVExperiment* experiment,
                             const std::vector<Minimal_QVElement*>& elements)
    : m_parent(parent), m_experiment(experiment) {
  for (Minimal_QVElement* element : elements)
    if (element) m_elements.push_back(element);
}

QVDeletionMgr::QVDeletionMgr(wxWindow* parent, QVExperiment* experiment, const wxString& parameterName)
    : m_parent(parent), m_experiment(experiment), m_parameterName(parameterName) {}

bool QVDeletionMgr::HandleDeletion(RemovalType, bool askUser, bool deleteElement) {
  if (!m_experiment || m_elements.empty()) return false;
  // Declining returns before anything has changed, so the experiment is not marked as modified.
  if (askUser && !Confirm(deleteElement)) return false;
  // An element may go with one before it (a tag with its set): only those
  // still in their list, or never in one, are handled.
  struct Going {
    Minimal_QVElement* element;
    int type;
    int id;
    bool listed;
  };
  // Type, id and listing are noted for all elements before the first removal, because a later
  // element may already be destroyed when its turn comes and must not be asked then.
  std::vector<Going> going;
  for (Minimal_QVElement* element : m_elements)
    going.push_back({element, element->GetElementType(), element->GetID(), IsListed(*m_experiment, element)});
  for (const Going& next : going) {
    const QVElementsList_Concrete* list = m_experiment->GetConcreteListOfType(next.type);
    // The lookup uses only the noted values and compares the pointer without following it. If a
    // set and its tag are both chosen, in that order, deleting the set deletes the tag; the tag's
    // id is then no longer found and its entry is skipped.
    if (!next.listed || (list && list->FindElementByID(next.id) == next.element)) Remove(next.element, deleteElement);
  }
  // The pointers may now lead to destroyed elements. With the list empty, a second call returns
  // false.
  m_elements.clear();
  m_experiment->Modify(true);
  return true;
}

bool QVDeletionMgr::HandleDeletionOfParameter(bool askUser) {
  // An unknown name ends here, before any question is put to the user.
  if (!m_experiment || !m_experiment->GetParameters().NameAlreadyExists(m_parameterName)) return false;
  if (askUser) {
    wxString question = wxString::Format(_("Delete the parameter \"%s\"?"), m_parameterName);
    const int users = CountParameterUsers(*m_experiment, m_parameterName);
    if (users > 0)
      question += "\n\n" + wxString::Format(wxPLURAL("It is used by %d element, whose criteria and actions naming it "
                                                     "will be removed.",
                                                     "It is used by %d elements, whose criteria and actions naming "
                                                     "it will be removed.",
                                                     users),
                                            users);
    if (!AskUserYesNo(question, _("Delete"), m_parent)) return false;
  }
  // Criteria and actions that name the parameter go first, while the parameter still exists.
  RemoveParameterUses(*m_experiment, m_parameterName);
  m_experiment->GetParameters().RemoveItem(m_parameterName);
  m_experiment->Modify(true);
  return true;
}

bool QVDeletionMgr::Confirm(bool deleteElement) const {
  int users = 0;
  for (Minimal_QVElement* element : m_elements) users += CountUsers(*m_experiment, WithDependents(*m_experiment, element));
  // The noun and name come from the first element, which exists because HandleDeletion has turned
  // away an empty list.
  const Minimal_QVElement* first = m_elements.front();
  const wxString noun = first->GetElementTypeName(NounForm_Singular).Lower();
  wxString question;
  if (m_elements.size() > 1)
    question = deleteElement
                   ? wxString::Format(_("Delete these %d elements?"), static_cast<int>(m_elements.size()))
                   : wxString::Format(_("Remove every use of these %d elements?"), static_cast<int>(m_elements.size()));
  else
    question = deleteElement ? wxString::Format(_("Delete the %s \"%s\"?"), noun, first->GetName())
                             : wxString::Format(_("Remove every use of the %s \"%s\"?"), noun, first->GetName());
  if (users > 0)
    question += "\n\n" + wxString::Format(wxPLURAL("It is used by %d other element, which will no longer use it.",
                                                   "It is used by %d other elements, which will no longer use it.",
                                                   users),
                                          users);
  return AskUserYesNo(question, deleteElement ? _("Delete") : _("Remove Uses"), m_parent);
}

void QVDeletionMgr::Remove(Minimal_QVElement* element, bool deleteElement) {
  // Gathered before any use is removed: when deleting, RemoveUses also takes the tags out of the
  // set's own list, which could then no longer name them.
  const std::vector<Minimal_QVElement*> going = WithDependents(*m_experiment, element);
  // All uses of the whole group are cleared before the first deletion, so no remaining element is
  // asked to drop a reference to something already destroyed.
  for (const Minimal_QVElement* gone : going) RemoveUses(*m_experiment, gone, !deleteElement);
  if (!deleteElement) return;
  // Tags first: the set is the last thing that names them.
  for (auto it = going.rbegin(); it != going.rend(); ++it) {
    // This may be null for a type without a list; IsListed is false in that case, so it is not
    // followed.
    auto* list = m_experiment->GetConcreteListOfType((*it)->GetElementType());
    // An element outside the experiment's lists belongs to its caller.
    if (IsListed(*m_experiment, *it)) list->DeleteElement(*it);
  }
}

}  // namespace Quorvel
