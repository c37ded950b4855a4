#pragma once
#include "Minimal_QVElement.h"

namespace Quorvel {

// The full element interface: a sort key and links to child elements.
class QVElement : public Minimal_QVElement {
 public:
  // The kinds' names by element-type code (empty for unused codes).
  static const wchar_t* const m_ElementTypeName[QVElementType_CodeCount];

  int GetSortKey() const { return m_sortKey; }
  void SetSortKey(int key) { m_sortKey = key; }

  // Resolves the links to child elements again and drops those the
  // experiment no longer holds.
  virtual void RefreshChildElementPointers() {}

  void WriteFields(QDataStream& out) const override;
  void ReadFields(QDataStream& in) override;

 protected:
  QVElement(QVExperiment* experiment, int elementType) : Minimal_QVElement(experiment, elementType) {}
  QVElement(const QVElement& other, QVExperiment* experiment)
      : Minimal_QVElement(other, experiment), m_sortKey(other.m_sortKey) {}

  void TakeOverElementState(const QVElement& editedCopy);

 private:
  int m_sortKey = 0;
};

}  // namespace Quorvel
