#pragma once

// The dialog and bitmap XRC databases and the Qt image bundle embedded in the
// program. InitXrcResources registers them once per process.
void InitXrcResources();
// What the first window needs: the handlers, image formats and bitmaps. The
// dialogs' database, which the wizard never uses, waits until a dialog is
// first loaded.
void InitStartupXrcResources();
// Loads the dialogs' database into the global resource the first time; every
// load of a dialog or panel from it comes after a call.
void LoadDialogXrcDatabaseOnce();
void LoadBitmapXrcDatabase();
void LoadDialogXrcDatabase();
int RegisterQtResources();
int UnregisterQtResources();
