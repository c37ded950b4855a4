/*
 * Supplies a process-wide ghosting call whose empty body changes no state.
 */
#include "WindowsGhosting.h"

void DisableProcessWindowsGhosting() {}
