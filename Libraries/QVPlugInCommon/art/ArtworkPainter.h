#pragma once
// The kit's pictures are drawn in code the first time they are asked for, so
// no image file ships with the program and every size is exact.
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class wxGraphicsContext;

namespace Halvorn {
namespace Art {

// The state a picture shows; it decides the colours a glyph is drawn with.
enum class Look { Standard, Hover, Clicked, Disabled, Selected, On, Off, Blank };

struct Palette {
  wxColour ink;     // outlines and text
  wxColour accent;  // the picture's own colour
  wxColour fill;    // light areas inside shapes
  wxColour back;    // backdrop of hover/selected states; transparent otherwise
};

Palette PaletteFor(Look look, const wxColour& accent);

// A glyph draws itself into a w x h box whose origin is the picture's corner.
// `text` is used by the glyphs that carry a character or a word.
struct Canvas {
  wxGraphicsContext& gc;
  double w;
  double h;
  const Palette& p;
  const wxString& text;
};
using Glyph = void (*)(const Canvas&);

// Draws the glyph onto a transparent image of the given size.
wxImage PaintPicture(int width, int height, Glyph glyph, Look look, const wxColour& accent,
                     const wxString& text = wxString());

namespace Glyphs {
void ArrowUp(const Canvas& c);
void ArrowDown(const Canvas& c);
void ArrowLeft(const Canvas& c);
void ArrowRight(const Canvas& c);
void SmallTriangleUp(const Canvas& c);
void SmallTriangleDown(const Canvas& c);
void Plus(const Canvas& c);
void Minus(const Canvas& c);
void RoundMinus(const Canvas& c);
void Cross(const Canvas& c);
void Pencil(const Canvas& c);
void Gear(const Canvas& c);
void GearWithArrow(const Canvas& c);
void GearWithPencil(const Canvas& c);
void PlusWithArrow(const Canvas& c);
void CircleWithText(const Canvas& c);
void CircleWithFolder(const Canvas& c);
void Warning(const Canvas& c);
void StackOfCards(const Canvas& c);
void EmptyCardOutline(const Canvas& c);
void RulesBranch(const Canvas& c);
void Loop(const Canvas& c);
void Shuffle(const Canvas& c);
void SmallLoop(const Canvas& c);
void SmallShuffle(const Canvas& c);
void SmallTag(const Canvas& c);
void Tag(const Canvas& c);
void ColourSquare(const Canvas& c);
void FeedbackBubble(const Canvas& c);
void SendPulse(const Canvas& c);
void RaiseLines(const Canvas& c);
void LowerLines(const Canvas& c);
void AccessCrossed(const Canvas& c);
void AccessPaired(const Canvas& c);
void AccessUnpaired(const Canvas& c);
void AccessCrossedShuffled(const Canvas& c);
void AccessPairedShuffled(const Canvas& c);
void AccessUnpairedShuffled(const Canvas& c);
void FilePage(const Canvas& c);
void DuplicateFilePage(const Canvas& c);
void Copy(const Canvas& c);
void Paste(const Canvas& c);
void Scissors(const Canvas& c);
void Disk(const Canvas& c);
void Folder(const Canvas& c);
void Play(const Canvas& c);
void KeyboardKey(const Canvas& c);
void Mouse(const Canvas& c);
void Palette_(const Canvas& c);
void Crosshair(const Canvas& c);
void Stopwatch(const Canvas& c);
void Position(const Canvas& c);
void Resize(const Canvas& c);
void Letter(const Canvas& c);
void Eye(const Canvas& c);
void AboutArt(const Canvas& c);
void Wordmark(const Canvas& c);
void TabLeft(const Canvas& c);
void TabMiddle(const Canvas& c);
void TabRight(const Canvas& c);
void TabZero(const Canvas& c);
void Nothing(const Canvas& c);
}  // namespace Glyphs

}  // namespace Art
}  // namespace Halvorn
