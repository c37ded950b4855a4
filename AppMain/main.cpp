#include "AppMain/QVApp.h"

wxIMPLEMENT_APP(Quorvel::QVApp);
