#pragma once

// The dialog and bitmap XRC databases and the Qt image bundle embedded in the
// program. InitXrcResources registers them once per process.
void InitXrcResources();
void LoadBitmapXrcDatabase();
void LoadDialogXrcDatabase();
int RegisterQtResources();
int UnregisterQtResources();
