#pragma once
#include "QVSimpleListView.h"

namespace Quorvel {

class QVElementsList;
class QVEvent;
class QVResponse;

// The Correct Response check list of the event editor: one row per response
// of the experiment; a click on a row's box links or unlinks that response as
// a correct response of the event, for the event as a whole or for the items
// or tags selected in the basis list. A response whose input conflicts with
// one already checked is refused.
class QVListCtrlResponses : public QVListCtrlCheckableSimple {
 public:
  enum { IMAGE_PARTLY_CHECKED = 4 };

  QVListCtrlResponses() = default;

  // The check images, then "chk_unknown" for a response that is correct for
  // only some of the selected items.
  void InitColumns() override;

  void Initialize(QVEvent* event, QVElementsList* responses, int responseBasis, QVSimpleListView* basisList);
  void SetResponseBasis(int responseBasis, QVSimpleListView* basisList);
  void CheckUnknown(int row);
  void SanityCheckAndShowErrorIfNeeded();
  // A click on a row's box (the kit's list calls it): refused when the
  // response conflicts, else the links change with the check.
  void DoBehaviorsForIncomingClickOnIcon(long row) override;

 private:
  // The response of a row, or null after reporting why there is none.
  QVResponse* ResponseOfRow(long row);
  bool WarnIfConflicts(long row, const QVResponse& response);
  long FindConflictingCheckedRow(long row, const QVResponse& response);

  QVEvent* m_event = nullptr;
  QVElementsList* m_responses = nullptr;
  int m_responseBasis = -1;
  QVSimpleListView* m_basisList = nullptr;

  wxDECLARE_DYNAMIC_CLASS(QVListCtrlResponses);
};

}  // namespace Quorvel
