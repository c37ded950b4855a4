#include "QVPresenter.h"

#include <QGuiApplication>

#include <memory>

namespace QuorvelSDK {

QVPresenter* GetPresenter() {
  static QVPresenter presenter;
  return &presenter;
}

namespace {
std::unique_ptr<QGuiApplication> g_qtApp;
int g_argc = 3;
char g_arg0[] = "ambrix";
char g_arg1[] = "-platform";
// wxWidgets owns the display; Qt draws off screen only.
char g_arg2[] = "offscreen";
char* g_argv[] = {g_arg0, g_arg1, g_arg2, nullptr};
}  // namespace

void InitQt() {
  if (QCoreApplication::instance()) return;
  g_qtApp = std::make_unique<QGuiApplication>(g_argc, g_argv);
}

bool IsQtInitialised() { return QCoreApplication::instance() != nullptr; }

}  // namespace QuorvelSDK
