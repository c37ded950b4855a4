/*
 * Lets the user tick which responses are correct for an event, changing the event at each accepted
 * click. The links are made either for the event itself or for each row selected in a second list,
 * the basis list. Initialize has to supply the event and the responses before clicks have an
 * effect; SetResponseBasis can switch the basis later. Row n stands for element n of the
 * responses, so both must keep the same order.
 */
#include "GuiViewClasses/ListCtrlClasses/QVListCtrlResponses.h"

#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVEvent.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVSdkInputPlugin.h"

// XRC makes it as the subclass "Quorvel::QVListCtrlResponses".
wxIMPLEMENT_DYNAMIC_CLASS(Quorvel::QVListCtrlResponses, QVListCtrlCheckableSimple);

namespace Quorvel {

void QVListCtrlResponses::InitColumns() {
  QVListCtrlCheckableSimple::InitColumns();
  // Add appends, so the picture's index depends on the images already there. It has to come out as
  // IMAGE_PARTLY_CHECKED, the index CheckUnknown uses.
  if (wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL))
    images->Add(wxXmlResource::Get()->LoadBitmap("chk_unknown"));
}

void QVListCtrlResponses::Initialize(QVEvent* event, QVElementsList* responses, int responseBasis,
                                     QVSimpleListView* basisList) {
  m_event = event;
  m_responses = responses;
  m_responseBasis = responseBasis;
  m_basisList = basisList;
  SanityCheckAndShowErrorIfNeeded();
}

void QVListCtrlResponses::SetResponseBasis(int responseBasis, QVSimpleListView* basisList) {
  m_responseBasis = responseBasis;
  m_basisList = basisList;
  SanityCheckAndShowErrorIfNeeded();
}

void QVListCtrlResponses::SanityCheckAndShowErrorIfNeeded() {
  // The event basis goes without a list, while the stimulus list and tag bases need one. A
  // mismatch is only logged; the members keep the values just set.
  const bool consistent = (m_responseBasis == QVElementType_Event && !m_basisList) ||
                          ((m_responseBasis == QVElementType_StimList || m_responseBasis == QVElementType_Tag) &&
                           m_basisList);
  if (!consistent) wxLogError("%s", "Improper initialization of checkable response list.");
}

void QVListCtrlResponses::CheckUnknown(int row) {
  if (row < 0 || row >= GetItemCount()) {
    wxLogError("Cannot add checkmark for response item %d.  No such item.", row);
    return;
  }
  Check(row, true);
  // Set after Check, so that the partly checked picture is the one left showing.
  SetItemImage(row, IMAGE_PARTLY_CHECKED, IMAGE_PARTLY_CHECKED);
}

void QVListCtrlResponses::DoBehaviorsForIncomingClickOnIcon(long row) {
  if (!m_responses || !m_event || !IsEnabled()) return;
  QVResponse* response = ResponseOfRow(row);
  // The conflict test comes before any link is touched, so a refused click leaves both event and
  // box as they were.
  if (!response || WarnIfConflicts(row, *response)) return;
  std::vector<int> keys;
  if (m_basisList) {
    wxArrayInt selected;
    m_basisList->GetSelections(selected);
    // Three selected basis rows give three keys, one link each. The event basis has no rows and
    // uses the single key -1.
    for (int basisRow : selected) keys.push_back(static_cast<int>(m_basisList->GetUserData(basisRow)));
  } else {
    keys.push_back(-1);
  }
  // Read once before the loop, so that all keys are linked or all unlinked, whichever the box
  // calls for.
  const bool wasChecked = IsChecked(row);
  for (int key : keys) {
    if (wasChecked)
      m_event->RemoveQualifyingCorrectResponse(m_responseBasis, key, response);
    else
      m_event->LinkCorrectResponse(m_responseBasis, key, response);
  }
  Check(row, !wasChecked);
}

QVResponse* QVListCtrlResponses::ResponseOfRow(long row) {
  if (!m_responses) return nullptr;
  // A row beyond the elements is logged and yields null, which makes the click do nothing.
  if (row >= m_responses->GetCount()) {
    wxLogError("%s", "The currently-shown list of checkboxes appears to contain more responses than it should.");
    return nullptr;
  }
  auto* response = dynamic_cast<QVResponse*>(m_responses->GetAt(static_cast<int>(row)));
  if (!response) wxLogError("%s", "Item from element list was not of proper response type.");
  return response;
}

long QVListCtrlResponses::FindConflictingCheckedRow(long row, const QVResponse& response) {
  QVPlugIn* plugIn = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(response.GetPlugInID());
  QuorvelSDK::QVSdkInputPlugin* input = plugIn ? plugIn->GetSdkBaseInputPtr() : nullptr;
  // Without an input plug-in to ask, no conflict can be found and the check goes ahead.
  if (!input) return wxNOT_FOUND;
  // The smaller count keeps the index valid in both lists: with 5 rows and 3 responses, only rows
  // 0 to 2 are looked at.
  const int rows = std::min(GetItemCount(), m_responses->GetCount());
  for (int other = 0; other < rows; ++other) {
    if (other == row || !IsChecked(other)) continue;
    auto* checked = dynamic_cast<QVResponse*>(m_responses->GetAt(other));
    // The clicked response's plug-in is asked about the checked one's, not the reverse, and the
    // first conflicting row ends the search.
    if (checked && input->DoesResponseOfPlugInConflict(checked->GetPlugInID())) return other;
  }
  return wxNOT_FOUND;
}

bool QVListCtrlResponses::WarnIfConflicts(long row, const QVResponse& response) {
  // Unchecking is always allowed.
  if (IsChecked(row)) return false;
  const long conflicting = FindConflictingCheckedRow(row, response);
  if (conflicting == wxNOT_FOUND) return false;
  auto* other = dynamic_cast<QVResponse*>(m_responses->GetAt(static_cast<int>(conflicting)));
  // The message names the other device when its plug-in is found, and otherwise falls back to the
  // response's own name.
  QVPlugIn* otherPlugIn =
      other ? QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(other->GetPlugInID()) : nullptr;
  const wxString text =
      otherPlugIn
          ? wxString::Format(_("This response couldn't be checked.\nIt conflicts with the responses of %s."),
                             otherPlugIn->GetName())
          : wxString::Format(_("This response couldn't be checked.\nIt conflicts with the response named: %s."),
                             other ? other->GetName() : wxString());
  wxMessageBox(text, _("Warning"), wxOK | wxICON_WARNING, this);
  return true;
}

}  // namespace Quorvel
