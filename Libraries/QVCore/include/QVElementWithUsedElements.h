#pragma once
#include "QVElement.h"
#include "QVUsedElements.h"

namespace Quorvel {

// An element that uses an ordered list of child elements of one kind.
class QVElementWithUsedElements : public QVElement {
 public:
  // The links resolve in the new owner from now on.
  void SetOwner(QVExperiment* owner) override;
  void RefreshChildElementPointers() override;
  void WriteFields(QDataStream& out) const override;
  // Throws QVException when the stored list links another kind.
  void ReadFields(QDataStream& in) override;

 protected:
  QVElementWithUsedElements(QVExperiment* experiment, int elementType, int childType);
  QVElementWithUsedElements(const QVElementWithUsedElements& other, QVExperiment* experiment);

  void TakeOverUsedElements(const QVElementWithUsedElements& editedCopy);

  QVUsedElements m_used;
};

}  // namespace Quorvel
