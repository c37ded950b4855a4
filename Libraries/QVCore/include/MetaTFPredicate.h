#pragma once
#include "RuleForms.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvel {

class QVExperiment;

// A condition made of criterion rows, each joined to the one before it with
// "and" or "or", possibly negated as a whole. Holders keep it by shared
// pointer; an empty pointer means "always".
class MetaTFPredicate {
 public:
  MetaTFPredicate() = default;

  // Keeps the first `rowCount` rows (all of them, however many); the rows
  // beyond the count are stale editor rows. Always answers a predicate.
  static boost::shared_ptr<MetaTFPredicate> FactoryFunction_MakeMetaPredUsingGUIInfo(
      QVExperiment* experiment, const std::vector<ExpressionFromGUI>& rows, bool negated, const wxString& name,
      int rowCount);

  // Replaces the contents of `rows` with copies of the predicate's rows.
  void RetrieveSafeCopyOfExpression(std::vector<ExpressionFromGUI>& rows) const { rows = m_rows; }
  bool ExpressionSetToBeNegated() const { return m_negated; }
  const wxString& GetName() const { return m_name; }
  const std::vector<ExpressionFromGUI>& GetRows() const { return m_rows; }

  bool operator==(const MetaTFPredicate& other) const;
  bool operator!=(const MetaTFPredicate& other) const { return !(*this == other); }

  bool UsesParameter(const wxString& name) const;
  void RenameParameter(const wxString& oldName, const wxString& newName);
  bool UsesElement(int elementType, int id) const;
  // Rows naming the parameter or element go. A predicate that loses all its
  // rows becomes "never" (an "always" row, negated), so that what depended
  // on the removed criteria does not start to happen every time.
  void RemoveUsesOfParameter(const wxString& name);
  void RemoveUsesOfElement(int elementType, int id);
  // Rows naming an element that `resolution` does not find go (as above).
  void DropUnresolvedElements(ReferenceResolution& resolution);
  // Rows naming a deleted level of the variable go (as above); the others
  // follow their level (see FollowLevelMoves).
  void FollowLevelMoves(int variableId, const std::vector<int>& newPositions);

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);

 private:
  template <typename Test>
  void RemoveRowsWhere(Test test);

  wxString m_name;
  std::vector<ExpressionFromGUI> m_rows;
  bool m_negated = false;
};

using MetaTFPredicatePtr = boost::shared_ptr<MetaTFPredicate>;

// A copy of a held predicate, empty for "always".
MetaTFPredicatePtr CopyOfPredicate(const boost::shared_ptr<const MetaTFPredicate>& predicate);
// Optional predicates in a document: a flag, then the predicate.
void WriteOptionalPredicate(QDataStream& out, const MetaTFPredicatePtr& predicate);
MetaTFPredicatePtr ReadOptionalPredicate(QDataStream& in);

}  // namespace Quorvel
