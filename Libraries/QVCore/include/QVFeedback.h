#pragma once
#include "QVActionList.h"

#include <memory>
#include <vector>

namespace Quorvel {

class Minimal_QVElement;
class ReferenceResolution;
class QVExperiment;

// One condition of an event's feedback and the actions run when it holds
// after the event.
class QVFeedback {
 public:
  enum Condition {
    Condition_Correct = 0,
    Condition_Incorrect = 1,
    Condition_NoResponse = 2,
    Condition_TooSlow = 3,
    Condition_TooQuick = 4,
    Condition_Always = 5,
    Condition_SpecificResponse = 6,  // the response `GetResponseID` names
    Condition_AnyResponse = 7,
  };

  // `responseId` matters for condition 6 only; -1 otherwise.
  QVFeedback(QVExperiment* experiment, int feedbackCondition, int thresholdMs, int responseId);

  int condition;
  // The reaction-time threshold of conditions 3 and 4, in milliseconds.
  int reactionTimeMs;

  int GetResponseID() const { return m_responseId; }
  // The text the feedback list shows: the condition, with the threshold or
  // the response's name where it has one.
  void BuildString(wxString& text) const;

  const QVActionListPtr& GetActionList() const { return m_actions; }
  // Null leaves an empty list.
  void SetActionList(const QVActionListPtr& actions);

  void SetExperiment(QVExperiment* experiment) { m_experiment = experiment; }
  bool operator==(const QVFeedback& other) const;

  void WriteTo(QDataStream& out) const;
  // A stored feedback for `experiment`.
  static std::unique_ptr<QVFeedback> ReadFrom(QDataStream& in, QVExperiment* experiment);

 private:
  QVExperiment* m_experiment;
  int m_responseId;
  QVActionListPtr m_actions;
};

// An event's feedback conditions, in the order the user put them; at most
// one per condition and response.
class QVFeedbackSet {
 public:
  QVFeedbackSet() = default;
  // Copies hold copies of the feedbacks and their actions.
  QVFeedbackSet(const QVFeedbackSet& other);
  QVFeedbackSet& operator=(const QVFeedbackSet& other);

  int Size() const { return static_cast<int>(m_feedbacks.size()); }
  bool IsEmpty() const { return m_feedbacks.empty(); }
  QVFeedback& operator[](int index) { return *m_feedbacks.at(index); }
  const QVFeedback& operator[](int index) const { return *m_feedbacks.at(index); }

  // Takes `feedback` over; false (and deletes it) when its condition and
  // response are already used.
  bool AddFeedback(QVFeedback* feedback);
  bool DeleteFeedbackViaCondTypeAndRespID(int condition, int responseId);
  // Deletes the feedbacks for a specific response that `resolution` does
  // not find, and the actions naming an element it does not find.
  void DropUnresolvedElements(ReferenceResolution& resolution);
  // False when either index is out of range.
  bool ExchangeFeedbacks(int first, int second);
  QVFeedback* GetFeedbackByConditionTypeAndResponseId_CanReturnNull(int condition, int responseId) const;
  bool IsConditionWithThisResponseIdUsed(int condition, int responseId) const;

  void SetExperiment(QVExperiment* experiment);
  bool operator==(const QVFeedbackSet& other) const;

  bool UsesParameter(const wxString& name) const;
  void RenameParameter(const wxString& oldName, const wxString& newName);
  void RemoveUsesOfParameter(const wxString& name);
  // A deleted response takes its feedbacks along; actions naming a deleted
  // element go.
  bool IsUsing(const Minimal_QVElement* element) const;
  void RemoveUsesOf(const Minimal_QVElement* element);
  // The feedbacks' actions follow the moved levels of a trial variable.
  void FollowLevelMoves(int variableId, const std::vector<int>& newPositions);

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in, QVExperiment* experiment);

 private:
  std::vector<std::unique_ptr<QVFeedback>> m_feedbacks;
};

}  // namespace Quorvel
