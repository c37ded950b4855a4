#pragma once
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/string.h>

#include <memory>
#include <vector>

namespace QuorvelSDK {

// A labelled region of the presentation screen.
struct NamedRect {
  wxString name;
  wxRect rect;
  bool operator==(const NamedRect& other) const { return name == other.name && rect == other.rect; }
};

// A region shown by the presenter, as handed back to whoever added it;
// releasing it does not take it off the screen.
class QVPresentedItem {
 public:
  explicit QVPresentedItem(NamedRect region) : m_region(std::move(region)) {}
  const NamedRect& GetRegion() const { return m_region; }

 private:
  NamedRect m_region;
};

// Presents stimuli for the engine, and labelled regions in a window of its
// own; remembers how the last run ended.
class QVPresenter {
 public:
  QVPresenter();
  QVPresenter(const QVPresenter&) = delete;
  QVPresenter& operator=(const QVPresenter&) = delete;

  bool WasLastRunCanceled() const { return m_lastRunCanceled; }
  void SetLastRunCanceled(bool canceled) { m_lastRunCanceled = canceled; }

  // True exactly while a run or preview is on screen or the presenter's own
  // window shows.
  bool IsVisible() const;
  // Marks a run or preview on screen for as long as it lives.
  class RunOnScreen {
   public:
    explicit RunOnScreen(QVPresenter& presenter) : m_presenter(presenter) { ++m_presenter.m_runsOnScreen; }
    ~RunOnScreen() { --m_presenter.m_runsOnScreen; }
    RunOnScreen(const RunOnScreen&) = delete;
    RunOnScreen& operator=(const RunOnScreen&) = delete;

   private:
    QVPresenter& m_presenter;
  };

  // The screen the presenter shows on, in pixels.
  wxRect GetDisplayRect() const;

  // Shows the presenter's window over the whole display (or, not full
  // screen, as a window of the display's size); `clear` forgets the regions
  // shown before.
  void Start(bool fullScreen, bool clear);
  // Draws the regions, with their names when `labelled`.
  std::vector<std::shared_ptr<const QVPresentedItem>> AddLabeledRects(const std::vector<NamedRect>& regions,
                                                                        bool labelled);
  // The regions the window shows now, in the order added.
  std::vector<NamedRect> GetShownRegions() const;
  // True once Escape was pressed in the presenter's window since Start.
  bool GetUserConfirmationOfEscapeKeypress() const { return m_escapePressed; }
  // Returns once Escape is pressed in the window, a close request reaches
  // it, or it is hidden; Qt's events are handled meanwhile. The window runs
  // modally, so it takes the keyboard and close requests also above the
  // modal dialog that started it.
  void WaitForEscapeOrClose();
  // Hides the window and forgets its regions.
  void Terminate();

 private:
  class Window;
  friend class Window;

  bool m_lastRunCanceled = false;
  int m_runsOnScreen = 0;
  bool m_escapePressed = false;
  bool m_labelled = true;
  std::vector<NamedRect> m_regions;
  // wx destroys top-level windows at its own exit.
  wxWeakRef<wxDialog> m_window;
};

QVPresenter* GetPresenter();

// Handles what is waiting in Qt's queue and wx's (input, paint, timers),
// waiting a few milliseconds when nothing is: for loops that poll the
// presenter.
void ProcessQtEvents();

// Starts Qt for the presenter's images and fonts; later calls do nothing.
void InitQt();
bool IsQtInitialised();

}  // namespace QuorvelSDK

using QuorvelSDK::InitQt;
