#include "MetaTFPredicate.h"

#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include <QDataStream>

#include <algorithm>

namespace Quorvel {

using namespace StreamReading;

MetaTFPredicatePtr MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(QVExperiment*,
                                                                            const std::vector<ExpressionFromGUI>& rows,
                                                                            bool negated, const wxString& name,
                                                                            int rowCount) {
  MetaTFPredicatePtr predicate(new MetaTFPredicate);
  predicate->m_name = name;
  predicate->m_negated = negated;
  const std::size_t kept = std::min(rows.size(), static_cast<std::size_t>(std::max(rowCount, 0)));
  predicate->m_rows.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept));
  return predicate;
}

bool MetaTFPredicate::operator==(const MetaTFPredicate& other) const {
  return m_name == other.m_name && m_negated == other.m_negated && m_rows == other.m_rows;
}

bool MetaTFPredicate::UsesParameter(const wxString& name) const {
  return std::any_of(m_rows.begin(), m_rows.end(),
                     [&](const ExpressionFromGUI& row) { return FormUsesParameter(row, name); });
}

void MetaTFPredicate::RenameParameter(const wxString& oldName, const wxString& newName) {
  for (ExpressionFromGUI& row : m_rows) RenameParameterInForm(row, oldName, newName);
}

bool MetaTFPredicate::UsesElement(int elementType, int id) const {
  return std::any_of(m_rows.begin(), m_rows.end(),
                     [&](const ExpressionFromGUI& row) { return FormUsesElement(row, elementType, id); });
}

template <typename Test>
void MetaTFPredicate::RemoveRowsWhere(Test test) {
  const std::size_t before = m_rows.size();
  m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), test), m_rows.end());
  if (before > 0 && m_rows.empty()) {
    m_rows.emplace_back();
    m_negated = true;
  }
}

void MetaTFPredicate::RemoveUsesOfParameter(const wxString& name) {
  RemoveRowsWhere([&](const ExpressionFromGUI& row) { return FormUsesParameter(row, name); });
}

void MetaTFPredicate::RemoveUsesOfElement(int elementType, int id) {
  RemoveRowsWhere([&](const ExpressionFromGUI& row) { return FormUsesElement(row, elementType, id); });
}

void MetaTFPredicate::DropUnresolvedElements(ReferenceResolution& resolution) {
  RemoveRowsWhere([&](const ExpressionFromGUI& row) { return NamesUnresolvedElement(row, resolution); });
}

void MetaTFPredicate::FollowLevelMoves(int variableId, const std::vector<int>& newPositions) {
  RemoveRowsWhere(
      [&](const ExpressionFromGUI& row) { return FormNamesDeletedLevel(row, variableId, newPositions); });
  for (ExpressionFromGUI& row : m_rows) Quorvel::FollowLevelMoves(row, variableId, newPositions);
}

void MetaTFPredicate::WriteTo(QDataStream& out) const {
  out << ToQt(m_name);
  out << m_negated << static_cast<qint32>(m_rows.size());
  for (const ExpressionFromGUI& row : m_rows) row.WriteTo(out);
}

void MetaTFPredicate::ReadFrom(QDataStream& in) {
  const char* const what = "a condition";
  m_name = ReadString(in, what);
  m_negated = ReadBool(in, what);
  // A criterion row takes at least 50 bytes.
  const qint32 count = ReadCount(in, 50, what);
  m_rows.assign(static_cast<std::size_t>(count), ExpressionFromGUI());
  for (ExpressionFromGUI& row : m_rows) row.ReadFrom(in);
}

MetaTFPredicatePtr CopyOfPredicate(const boost::shared_ptr<const MetaTFPredicate>& predicate) {
  return predicate ? MetaTFPredicatePtr(new MetaTFPredicate(*predicate)) : MetaTFPredicatePtr();
}

void WriteOptionalPredicate(QDataStream& out, const MetaTFPredicatePtr& predicate) {
  out << static_cast<bool>(predicate);
  if (predicate) predicate->WriteTo(out);
}

MetaTFPredicatePtr ReadOptionalPredicate(QDataStream& in) {
  if (!ReadBool(in, "a condition")) return MetaTFPredicatePtr();
  MetaTFPredicatePtr predicate(new MetaTFPredicate);
  predicate->ReadFrom(in);
  return predicate;
}

}  // namespace Quorvel
