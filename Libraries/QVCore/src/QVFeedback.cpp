/*
 * Models what an event does after a response: an entry pairs a condition with a list of actions,
 * and a set owns its entries in order. The set keeps the pair of condition and response id unique,
 * both when an entry is added and when a set is read from a stream. Entries refer to other
 * elements by id, so the set passes removals, renames and level moves on to the action list of
 * each entry. The experiment pointer in an entry serves to look up names and is neither compared
 * nor stored.
 */
#include "QVFeedback.h"

#include "Minimal_QVElement.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"
#include "QVExperiment.h"

#include <QDataStream>
#include <wx/intl.h>

#include <algorithm>

namespace Quorvel {

using namespace StreamReading;

// Starts with an empty action list instead of a null one, because comparing, writing and reading
// use m_actions without a check.
QVFeedback::QVFeedback(QVExperiment* experiment, int feedbackCondition, int thresholdMs, int responseId)
    : condition(feedbackCondition),
      reactionTimeMs(thresholdMs),
      m_experiment(experiment),
      m_responseId(responseId),
      m_actions(new QVActionList) {}

void QVFeedback::BuildString(wxString& text) const {
  switch (condition) {
    case Condition_Correct: text = _("The response is correct"); break;
    case Condition_Incorrect: text = _("The response is not correct"); break;
    case Condition_NoResponse: text = _("There is no response after the event's time limit has elapsed"); break;
    case Condition_TooSlow:
      text = wxString::Format(_("The reaction time is too slow (over %d ms)"), reactionTimeMs);
      break;
    case Condition_TooQuick:
      text = wxString::Format(_("The reaction time is too quick (under %d ms)"), reactionTimeMs);
      break;
    case Condition_Always: text = _("Always, at the end of the event"); break;
    // The name is looked up at the time of the call, so a renamed response shows its new name.
    // Without an experiment, or when the id finds nothing, the placeholder stands in.
    case Condition_SpecificResponse: {
      const Minimal_QVElement* response =
          m_experiment ? m_experiment->FindElement(QVElementType_Response, m_responseId) : nullptr;
      text = wxString::Format("%s \"%s\"", _("When response is"),
                              response ? response->GetName() : wxString(_("{missing response}")));
      break;
    }
    case Condition_AnyResponse: text = _("When there is a response"); break;
    // ReadFrom passes on whatever condition number the stream holds, so an unknown one can get
    // here and is shown by its number.
    default: text = wxString::Format(_("Unknown condition %d"), condition); break;
  }
}

// Copies the given list, so the feedback doesn't share the caller's list object. Null gives an
// empty list, which keeps m_actions usable.
void QVFeedback::SetActionList(const QVActionListPtr& actions) {
  m_actions.reset(actions ? new QVActionList(*actions) : new QVActionList);
}

// Action lists are compared by content, not by pointer. Leaving out m_experiment lets equal
// feedbacks of two experiments compare equal.
bool QVFeedback::operator==(const QVFeedback& other) const {
  return condition == other.condition && reactionTimeMs == other.reactionTimeMs &&
         m_responseId == other.m_responseId && *m_actions == *other.m_actions;
}

// ReadFrom takes the values in this same order; a change here must be made there too, and stored
// documents would no longer fit.
void QVFeedback::WriteTo(QDataStream& out) const {
  out << static_cast<qint32>(condition) << static_cast<qint32>(reactionTimeMs) << static_cast<qint32>(m_responseId);
  m_actions->WriteTo(out);
}

std::unique_ptr<QVFeedback> QVFeedback::ReadFrom(QDataStream& in, QVExperiment* experiment) {
  const char* const what = "a feedback";
  const int condition = ReadInt(in, what);
  const int threshold = ReadInt(in, what);
  const int responseId = ReadInt(in, what);
  // The constructor supplies the empty action list that the next line fills from the stream.
  auto feedback = std::make_unique<QVFeedback>(experiment, condition, threshold, responseId);
  feedback->m_actions->ReadFrom(in);
  return feedback;
}

// QVFeedbackSet

QVFeedbackSet::QVFeedbackSet(const QVFeedbackSet& other) { *this = other; }

// Builds all copies aside and moves them in at the end, so an exception during copying leaves this
// set as it was.
QVFeedbackSet& QVFeedbackSet::operator=(const QVFeedbackSet& other) {
  if (this == &other) return *this;
  std::vector<std::unique_ptr<QVFeedback>> copies;
  for (const auto& feedback : other.m_feedbacks) {
    auto copy = std::make_unique<QVFeedback>(*feedback);
    // Gives the copy an action list object of its own, so editing the copy's actions through it
    // doesn't change the source's list.
    copy->SetActionList(feedback->GetActionList());
    copies.push_back(std::move(copy));
  }
  m_feedbacks = std::move(copies);
  return *this;
}

// Takes ownership at once: a refused feedback is deleted before the call returns, so the caller
// must not touch the pointer after a false result.
bool QVFeedbackSet::AddFeedback(QVFeedback* feedback) {
  std::unique_ptr<QVFeedback> owned(feedback);
  if (!owned || IsConditionWithThisResponseIdUsed(owned->condition, owned->GetResponseID())) return false;
  m_feedbacks.push_back(std::move(owned));
  return true;
}

bool QVFeedbackSet::DeleteFeedbackViaCondTypeAndRespID(int condition, int responseId) {
  const auto found = std::find_if(m_feedbacks.begin(), m_feedbacks.end(), [&](const auto& feedback) {
    return feedback->condition == condition && feedback->GetResponseID() == responseId;
  });
  if (found == m_feedbacks.end()) return false;
  m_feedbacks.erase(found);
  return true;
}

// Erases the feedbacks whose condition names a response that can't be resolved. Under the other
// conditions the response id doesn't matter, so it is no ground for removal there. The feedbacks
// that remain then clean their own actions.
void QVFeedbackSet::DropUnresolvedElements(ReferenceResolution& resolution) {
  m_feedbacks.erase(std::remove_if(m_feedbacks.begin(), m_feedbacks.end(),
                                   [&](const auto& feedback) {
                                     return feedback->condition == QVFeedback::Condition_SpecificResponse &&
                                            !resolution.Holds(QVElementType_Response, feedback->GetResponseID());
                                   }),
                    m_feedbacks.end());
  for (const auto& feedback : m_feedbacks) feedback->GetActionList()->DropUnresolvedElements(resolution);
}

// Positions count from zero. The pointers are swapped and not the feedbacks, so a QVFeedback
// pointer obtained earlier still points to the same feedback.
bool QVFeedbackSet::ExchangeFeedbacks(int first, int second) {
  if (first < 0 || second < 0 || first >= Size() || second >= Size()) return false;
  std::swap(m_feedbacks[first], m_feedbacks[second]);
  return true;
}

// The set keeps ownership of the result. The pointer dies with the feedback, which also happens
// when another set is assigned to this one.
QVFeedback* QVFeedbackSet::GetFeedbackByConditionTypeAndResponseId_CanReturnNull(int condition, int responseId) const {
  for (const auto& feedback : m_feedbacks)
    if (feedback->condition == condition && feedback->GetResponseID() == responseId) return feedback.get();
  return nullptr;
}

bool QVFeedbackSet::IsConditionWithThisResponseIdUsed(int condition, int responseId) const {
  return GetFeedbackByConditionTypeAndResponseId_CanReturnNull(condition, responseId) != nullptr;
}

void QVFeedbackSet::SetExperiment(QVExperiment* experiment) {
  for (const auto& feedback : m_feedbacks) feedback->SetExperiment(experiment);
}

// Order counts: the same feedbacks in another order are unequal. Giving both end iterators makes
// sets of different length unequal instead of reading past the shorter one.
bool QVFeedbackSet::operator==(const QVFeedbackSet& other) const {
  return std::equal(m_feedbacks.begin(), m_feedbacks.end(), other.m_feedbacks.begin(), other.m_feedbacks.end(),
                    [](const auto& a, const auto& b) { return *a == *b; });
}

bool QVFeedbackSet::UsesParameter(const wxString& name) const {
  return std::any_of(m_feedbacks.begin(), m_feedbacks.end(),
                     [&](const auto& feedback) { return feedback->GetActionList()->UsesParameter(name); });
}

void QVFeedbackSet::RenameParameter(const wxString& oldName, const wxString& newName) {
  for (const auto& feedback : m_feedbacks) feedback->GetActionList()->RenameParameter(oldName, newName);
}

void QVFeedbackSet::RemoveUsesOfParameter(const wxString& name) {
  for (const auto& feedback : m_feedbacks) feedback->GetActionList()->RemoveUsesOfParameter(name);
}

// An element is in use as the response of a specific-response condition or through an action. The
// response id is ignored under other conditions, in line with DropUnresolvedElements.
bool QVFeedbackSet::IsUsing(const Minimal_QVElement* element) const {
  if (!element) return false;
  const int type = element->GetElementType(), id = element->GetID();
  return std::any_of(m_feedbacks.begin(), m_feedbacks.end(), [&](const auto& feedback) {
    return (type == QVElementType_Response && feedback->condition == QVFeedback::Condition_SpecificResponse &&
            feedback->GetResponseID() == id) ||
           feedback->GetActionList()->UsesElement(type, id);
  });
}

// A condition that waits for the removed response goes with its whole feedback, at most one since
// the pairs are unique. The remaining feedbacks stay and lose only the actions' uses of the
// element.
void QVFeedbackSet::RemoveUsesOf(const Minimal_QVElement* element) {
  if (!element) return;
  const int type = element->GetElementType(), id = element->GetID();
  if (type == QVElementType_Response)
    DeleteFeedbackViaCondTypeAndRespID(QVFeedback::Condition_SpecificResponse, id);
  for (const auto& feedback : m_feedbacks) feedback->GetActionList()->RemoveUsesOfElement(type, id);
}

void QVFeedbackSet::FollowLevelMoves(int variableId, const std::vector<int>& newPositions) {
  for (const auto& feedback : m_feedbacks) feedback->GetActionList()->FollowLevelMoves(variableId, newPositions);
}

void QVFeedbackSet::WriteTo(QDataStream& out) const {
  out << static_cast<qint32>(m_feedbacks.size());
  for (const auto& feedback : m_feedbacks) feedback->WriteTo(out);
}

void QVFeedbackSet::ReadFrom(QDataStream& in, QVExperiment* experiment) {
  const char* const what = "an event's feedback";
  // A feedback takes at least 20 bytes.
  const qint32 count = ReadCount(in, 20, what);
  // The old feedbacks must go before the loop, so that the check for duplicates compares the
  // stored ones only with one another.
  m_feedbacks.clear();
  for (qint32 i = 0; i < count; ++i) {
    std::unique_ptr<QVFeedback> feedback = QVFeedback::ReadFrom(in, experiment);
    if (IsConditionWithThisResponseIdUsed(feedback->condition, feedback->GetResponseID()))
      Refuse(what, "holds one condition twice");
    m_feedbacks.push_back(std::move(feedback));
  }
}

}  // namespace Quorvel
