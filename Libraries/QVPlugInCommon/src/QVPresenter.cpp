#include "QVPresenter.h"

#include <QGuiApplication>


namespace QuorvelSDK {

QVPresenter* GetPresenter() {
  static QVPresenter presenter;
  return &presenter;
}

namespace {
int g_argc = 3;
char g_arg0[] = "ambrix";
char g_arg1[] = "-platform";
// wxWidgets owns the display; Qt draws off screen only.
char g_arg2[] = "offscreen";
char* g_argv[] = {g_arg0, g_arg1, g_arg2, nullptr};
}  // namespace

void InitQt() {
  if (QCoreApplication::instance()) return;
  // Qt lives as long as the process: destroying it during static destruction
  // would run after parts of Qt are gone.
  new QGuiApplication(g_argc, g_argv);
}

bool IsQtInitialised() { return QCoreApplication::instance() != nullptr; }

}  // namespace QuorvelSDK
