#pragma once

// Windows replaces a window that stops answering with a "ghost" copy, which
// would cover an experiment's screen. Desktops on Linux draw no ghosts, so
// there is nothing to switch off; the call stays for the program's start-up order.
void DisableProcessWindowsGhosting();
