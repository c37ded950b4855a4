// One size for every right-hand book of the process: measured once over all
// pages and kept in the preferences, so that later processes build only the
// pages they show.
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include <wx/config.h>
#include <wx/time.h>

#include <algorithm>

namespace {

constexpr int kLayoutVersion = 6;
constexpr long long kLongestCacheAgeSeconds = 4838400;  // 56 days

const char* const kVersionKey = "/RulesRowLayoutCaching/Version";
const char* const kRefreshKey = "/RulesRowLayoutCaching/Refresh";
const char* const kHeightKey = "/RulesRowLayoutCaching/Height";
const char* const kWidthKey = "/RulesRowLayoutCaching/Width";

boost::shared_ptr<wxSize>& CachedLayoutSize() {
  static boost::shared_ptr<wxSize> size;
  return size;
}

wxSize& MeasuredLayoutSize() {
  static wxSize size(0, 0);
  return size;
}

bool IsPlausible(int width, int height) { return height > 4 && width > 100; }

}  // namespace

bool RuleRowRHSChoiceBookWithHiddenCtrl::IsLayoutSizeKnown() {
  return CachedLayoutSize() || MeasuredLayoutSize().x > 0;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ResetProcessLayoutSizes() {
  CachedLayoutSize().reset();
  MeasuredLayoutSize() = wxSize(0, 0);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ReadLayoutCache() {
  wxConfigBase* config = wxConfigBase::Get(true);
  if (!config || CachedLayoutSize()) return;
  int version = 0, refresh = 0, height = 0, width = 0;
  const bool readVersion = config->Read(kVersionKey, &version);
  const bool readRefresh = config->Read(kRefreshKey, &refresh);
  const bool readHeight = config->Read(kHeightKey, &height);
  const bool readWidth = config->Read(kWidthKey, &width);
  // A time of writing in the future counts as fresh.
  const long long age = static_cast<long long>(wxGetUTCTime()) - refresh;
  if (readVersion && readRefresh && readHeight && readWidth && version == kLayoutVersion &&
      age < kLongestCacheAgeSeconds && IsPlausible(width, height))
    CachedLayoutSize().reset(new wxSize(width, height));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::WriteLayoutCache(const wxSize& size) {
  wxConfigBase* config = wxConfigBase::Get(false);
  if (!config || !IsPlausible(size.x, size.y)) return;
  config->Write(kVersionKey, kLayoutVersion);
  config->Write(kRefreshKey, static_cast<int>(wxGetUTCTime()));
  config->Write(kHeightKey, size.y);
  config->Write(kWidthKey, size.x);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::CreateAllPagesWhenNoCachedLayout() {
  if (!CachedLayoutSize() && MeasuredLayoutSize().x <= 0) CreateAllPages();
}

wxSize RuleRowRHSChoiceBookWithHiddenCtrl::MeasureLayoutSize() const {
  wxSize& measured = MeasuredLayoutSize();
  if (CachedLayoutSize()) measured = *CachedLayoutSize();
  if (measured.x > 0) return measured;
  wxSize largest = measured;
  for (size_t position = 0; position < GetPageCount(); ++position) {
    const wxSize best = GetPage(position)->GetBestSize();
    largest.x = std::max(largest.x, best.x);
    largest.y = std::max(largest.y, best.y);
  }
  // Asked while its pages are still being added, the book measures only
  // what it has so far and keeps nothing.
  if (m_addingPages > 0) return largest;
  measured = largest;
  WriteLayoutCache(measured);
  return measured;
}
