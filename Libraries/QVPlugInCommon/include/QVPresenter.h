#pragma once

namespace QuorvelSDK {

// Presents stimuli for the engine; remembers how the last run ended.
class QVPresenter {
 public:
  bool WasLastRunCanceled() const { return m_lastRunCanceled; }
  void SetLastRunCanceled(bool canceled) { m_lastRunCanceled = canceled; }

 private:
  bool m_lastRunCanceled = false;
};

QVPresenter* GetPresenter();

// Starts Qt for the presenter's images and fonts; later calls do nothing.
void InitQt();
bool IsQtInitialised();

}  // namespace QuorvelSDK

using QuorvelSDK::InitQt;
