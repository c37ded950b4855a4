#pragma once
// GTK measures a label in the font it was given only once it shows: a panel
// laid out while it was built keeps its bold headings and large texts cut to
// the plain font's size until something lays it out again.
class wxWindow;

// Lays the window and everything in it out again the first time it shows on
// screen.
void LayOutAgainOnceShown(wxWindow* window);
