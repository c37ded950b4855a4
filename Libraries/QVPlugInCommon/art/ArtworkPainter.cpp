/*
 * Paints small pictures from code into images with transparency, at the pixel size asked for.
 * PaintPicture makes a clear image, takes the colours for the look from PaletteFor, draws a
 * backdrop if that has one, and calls the glyph function with a Canvas holding the context, size,
 * colours and text. The glyphs place their shapes mainly by fractions of the canvas size, many
 * through the shared helpers. Pen and brush stay in force in the context between calls, so the
 * order of setting and drawing matters, and a glyph cannot count on its own pen after a helper has
 * set another.
 */
#include "ArtworkPainter.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Halvorn {
namespace Art {

namespace {

// Alpha 0 in a palette's back colour is what makes PaintPicture leave the backdrop out.
const wxColour kTransparent(0, 0, 0, 0);

wxColour WithAlpha(const wxColour& colour, unsigned char alpha) {
  return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

// Round caps and joins keep thick line ends and sharp polygon corners from sticking out. The pen
// holds until the next Pen or NoPen.
void Pen(const Canvas& c, const wxColour& colour, double width) {
  c.gc.SetPen(c.gc.CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
}
void NoPen(const Canvas& c) { c.gc.SetPen(*wxTRANSPARENT_PEN); }
void Brush(const Canvas& c, const wxColour& colour) { c.gc.SetBrush(wxBrush(colour)); }
void NoBrush(const Canvas& c) { c.gc.SetBrush(*wxTRANSPARENT_BRUSH); }

// The shorter side: strokes scale with it so small and large pictures match.
double Unit(const Canvas& c) { return std::min(c.w, c.h); }
// One ninth of the shorter side but at least 1.2: a 16 by 16 picture gets 1.78, and sides under
// 10.8 get the minimum.
double Stroke(const Canvas& c) { return std::max(1.2, Unit(c) / 9.0); }

// Fills with the brush and outlines with the pen in force at the call. The path is closed here, so
// callers give each corner once and do not repeat the first.
void Polygon(const Canvas& c, std::initializer_list<wxPoint2DDouble> points) {
  wxGraphicsPath path = c.gc.CreatePath();
  bool first = true;
  for (const auto& point : points) {
    if (first)
      path.MoveToPoint(point);
    else
      path.AddLineToPoint(point);
    first = false;
  }
  path.CloseSubpath();
  c.gc.DrawPath(path);
}

void Line(const Canvas& c, double x1, double y1, double x2, double y2) { c.gc.StrokeLine(x1, y1, x2, y2); }

void CentredText(const Canvas& c, const wxString& text, double cx, double cy, double height, const wxColour& colour,
                 bool bold = true) {
  // Three quarters of the wanted height is taken as the point size, with the fraction cut off: 24
  // gives 18. Heights under about 6.7 would fall below 5 points, so they get 5 and the text comes
  // out larger than asked.
  const int points = std::max(5, static_cast<int>(height * 0.75));
  wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(bold));
  c.gc.SetFont(font, colour);
  // The extent depends on the font in force, so it is measured after SetFont. Half of it comes off
  // the centre because DrawText takes the top left corner.
  double tw = 0, th = 0;
  c.gc.GetTextExtent(text, &tw, &th);
  c.gc.DrawText(text, cx - tw / 2, cy - th / 2);
}

// An arrow pointing up inside the box (x, y, w, h), filled with the accent.
void ArrowUpIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  // The head takes the upper half of the box at full width; the shaft below is the middle 36
  // percent, from 0.32 to 0.68.
  Polygon(c, {{x + w / 2, y}, {x + w, y + h * 0.5}, {x + w * 0.68, y + h * 0.5}, {x + w * 0.68, y + h},
              {x + w * 0.32, y + h}, {x + w * 0.32, y + h * 0.5}, {x, y + h * 0.5}});
}

void ArrowDownIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{x + w / 2, y + h}, {x + w, y + h * 0.5}, {x + w * 0.68, y + h * 0.5}, {x + w * 0.68, y},
              {x + w * 0.32, y}, {x + w * 0.32, y + h * 0.5}, {x, y + h * 0.5}});
}

void ArrowLeftIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  // Unlike the vertical arrows, the head takes 45 percent of the length and the shaft 40 percent
  // of the height.
  Polygon(c, {{x, y + h / 2}, {x + w * 0.45, y}, {x + w * 0.45, y + h * 0.3}, {x + w, y + h * 0.3},
              {x + w, y + h * 0.7}, {x + w * 0.45, y + h * 0.7}, {x + w * 0.45, y + h}});
}

void ArrowRightIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{x + w, y + h / 2}, {x + w * 0.55, y}, {x + w * 0.55, y + h * 0.3}, {x, y + h * 0.3}, {x, y + h * 0.7},
              {x + w * 0.55, y + h * 0.7}, {x + w * 0.55, y + h}});
}

// (x, y) is the left end of the top edge, not the centre. The triangle is `size` wide and 0.6 of
// that high.
void SmallDropArrow(const Canvas& c, double x, double y, double size) {
  NoPen(c);
  Brush(c, c.p.ink);
  Polygon(c, {{x, y}, {x + size, y}, {x + size / 2, y + size * 0.6}});
}

// Goes round in 16 steps of 22.5 degrees that alternate between tooth tips at the full radius and
// gaps at three quarters of it. Each step adds two points at one radius, which gives 32 corners
// joined by straight lines.
void GearIn(const Canvas& c, double cx, double cy, double radius) {
  const int teeth = 8;
  wxGraphicsPath path = c.gc.CreatePath();
  for (int i = 0; i < teeth * 2; ++i) {
    const double angle = M_PI * i / teeth;
    const double r = (i % 2 == 0) ? radius : radius * 0.75;
    // Each tip or gap spans about 8.7 degrees either side of its angle, so 17.3 of the 22.5
    // degrees are flat and the other 5.2 form the slanted flank.
    const double a1 = angle - M_PI / (teeth * 2.6), a2 = angle + M_PI / (teeth * 2.6);
    const wxPoint2DDouble p1(cx + r * std::cos(a1), cy + r * std::sin(a1));
    const wxPoint2DDouble p2(cx + r * std::cos(a2), cy + r * std::sin(a2));
    if (i == 0)
      path.MoveToPoint(p1);
    else
      path.AddLineToPoint(p1);
    path.AddLineToPoint(p2);
  }
  path.CloseSubpath();
  // The hub is a second subpath inside the outline. The odd-even rule used for drawing leaves it
  // unfilled, so whatever lies behind the gear shows through.
  path.AddCircle(cx, cy, radius * 0.32);
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawPath(path, wxODDEVEN_RULE);
}

void PencilIn(const Canvas& c, double x, double y, double w, double h) {
  const double t = std::min(w, h) * 0.22;
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{x + w - t, y}, {x + w, y + t}, {x + t * 1.2, y + h - t * 0.2}, {x, y + h}, {x + t * 0.2, y + h - t * 1.2}});
  // The tip reuses the last three corners of the body and so fits exactly over its lower left end.
  // It must come second, or the accent would cover it.
  Brush(c, c.p.fill);
  Polygon(c, {{x + t * 1.2, y + h - t * 0.2}, {x, y + h}, {x + t * 0.2, y + h - t * 1.2}});
}

void PageIn(const Canvas& c, double x, double y, double w, double h) {
  // The fold is measured from the width and used in both directions, which cuts the corner at 45
  // degrees whatever the page's proportions.
  const double fold = w * 0.35;
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.fill);
  Polygon(c, {{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}});
  Brush(c, c.p.accent);
  Polygon(c, {{x + w - fold, y}, {x + w, y + fold}, {x + w - fold, y + fold}});
}

void FolderIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, 1.0);
  // ChangeLightness leaves a colour as it is at 100, lightens above and darkens below. The lighter
  // back reaches down to the bottom edge, so the front flap has to be drawn after it or it would
  // be hidden.
  Brush(c, c.p.accent.ChangeLightness(120));
  Polygon(c, {{x, y + h * 0.15}, {x + w * 0.4, y + h * 0.15}, {x + w * 0.5, y + h * 0.3}, {x + w, y + h * 0.3},
              {x + w, y + h}, {x, y + h}});
  Brush(c, c.p.accent);
  Polygon(c, {{x, y + h}, {x + w * 0.12, y + h * 0.45}, {x + w, y + h * 0.45}, {x + w * 0.9, y + h}});
}

void CardIn(const Canvas& c, double x, double y, double w, double h, const wxColour& colour) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, colour);
  c.gc.DrawRoundedRectangle(x, y, w, h, std::min(w, h) * 0.12);
  Pen(c, c.p.accent.ChangeLightness(80), std::max(1.0, h / 12));
  // The lines lie at about 0.22, 0.44 and 0.67 of the height. The third stops at 0.55 of the width
  // rather than 0.85, like the end of a paragraph.
  for (int i = 1; i <= 3; ++i) Line(c, x + w * 0.15, y + h * i / 4.5, x + w * (i == 3 ? 0.55 : 0.85), y + h * i / 4.5);
}

void TagIn(const Canvas& c, double x, double y, double w, double h) {
  Pen(c, c.p.ink, std::max(1.0, Unit(c) / 20));
  Brush(c, c.p.accent);
  Polygon(c, {{x, y + h / 2}, {x + w * 0.3, y}, {x + w, y}, {x + w, y + h}, {x + w * 0.3, y + h}});
  Brush(c, c.p.fill);
  // The hole is a disc in the fill colour, not a gap as in the gear, so it hides what is behind
  // the tag.
  const double r = h * 0.12;
  c.gc.DrawEllipse(x + w * 0.3 - r, y + h / 2 - r, 2 * r, 2 * r);
}

void LoopIn(const Canvas& c, double x, double y, double w, double h, double width) {
  Pen(c, c.p.accent, width);
  NoBrush(c);
  wxGraphicsPath path = c.gc.CreatePath();
  // The radius comes from h alone and is positive only while h is more than twice the stroke
  // width. For h = 16 and a stroke of 1.78 it is 6.22, which keeps the stroke inside the top and
  // bottom of the box.
  const double r = h / 2 - width;
  // With y growing downward, this runs clockwise from 18 to 315 degrees: 297 degrees are drawn and
  // a gap of 63 is left at the upper right.
  path.AddArc(x + w / 2, y + h / 2, r, M_PI * 0.1, M_PI * 1.75, true);
  c.gc.StrokePath(path);
  NoPen(c);
  Brush(c, c.p.accent);
  // The head sits on the start of the arc, so this angle must stay the same as the first one given
  // to AddArc.
  const double ax = x + w / 2 + r * std::cos(M_PI * 0.1), ay = y + h / 2 + r * std::sin(M_PI * 0.1);
  Polygon(c, {{ax - width * 1.6, ay - width * 0.6}, {ax + width * 1.6, ay - width * 0.6}, {ax, ay + width * 1.6}});
}

void ShuffleIn(const Canvas& c, double x, double y, double w, double h, double width) {
  Pen(c, c.p.accent, width);
  NoBrush(c);
  wxGraphicsPath path = c.gc.CreatePath();
  path.MoveToPoint(x, y + h * 0.2);
  path.AddCurveToPoint(x + w * 0.5, y + h * 0.2, x + w * 0.4, y + h * 0.8, x + w * 0.8, y + h * 0.8);
  // A new subpath starts here, so no line joins the end of the first curve to the start of the
  // second, and one StrokePath draws both.
  path.MoveToPoint(x, y + h * 0.8);
  path.AddCurveToPoint(x + w * 0.5, y + h * 0.8, x + w * 0.4, y + h * 0.2, x + w * 0.8, y + h * 0.2);
  c.gc.StrokePath(path);
  NoPen(c);
  Brush(c, c.p.accent);
  // The heads are placed from the right edge, while the curves stop at 0.8 of the width. In a box
  // 12.16 wide with a stroke of 1.5, a head is 2.7 deep and covers the curve's end, 2.43 from the
  // edge.
  const double a = width * 1.8;
  Polygon(c, {{x + w, y + h * 0.2}, {x + w - a, y + h * 0.2 - a}, {x + w - a, y + h * 0.2 + a}});
  Polygon(c, {{x + w, y + h * 0.8}, {x + w - a, y + h * 0.8 - a}, {x + w - a, y + h * 0.8 + a}});
}

void Waveform(const Canvas& c, std::initializer_list<wxPoint2DDouble> levels) {
  // levels are (x, y) in 0..1 of the box; a step curve between them
  Pen(c, c.p.accent, std::max(1.5, c.h / 10));
  NoBrush(c);
  wxGraphicsPath path = c.gc.CreatePath();
  bool first = true;
  const double mx = c.w * 0.1, my = c.h * 0.15;
  for (const auto& level : levels) {
    // The margins keep the thick line inside the picture. On a 40 by 20 canvas, level (0.3, 1)
    // lands at 4 + 0.3 * 32 = 13.6 and 3 + 14 = 17. Level y = 0 is the top, and a vertical edge
    // needs two levels with the same x.
    const wxPoint2DDouble point(mx + level.m_x * (c.w - 2 * mx), my + level.m_y * (c.h - 2 * my));
    if (first)
      path.MoveToPoint(point);
    else
      path.AddLineToPoint(point);
    first = false;
  }
  c.gc.StrokePath(path);
}

// A grid of item dots linked by lines: the access pattern between two lists.
void AccessDiagram(const Canvas& c, bool crossed, bool paired) {
  const double r = Unit(c) * 0.07;
  // The right column stands at 0.62 of the width, which keeps the strip from 0.74 on free for the
  // mark that the shuffled variants add.
  const double left = c.w * 0.18, right = c.w * 0.62;
  const double rows[3] = {c.h * 0.2, c.h * 0.5, c.h * 0.8};
  Pen(c, c.p.ink, std::max(1.0, Unit(c) / 24));
  // Crossed is tested first and wins if both flags are set. It links each left dot to each right
  // one, nine lines in all; paired links equal rows; with neither, the left rows 1, 2, 3 go to 3,
  // 1, 2 on the right, so no row meets its own.
  if (crossed) {
    for (double a : rows)
      for (double b : rows) Line(c, left, a, right, b);
  } else if (paired) {
    for (double a : rows) Line(c, left, a, right, a);
  } else {
    Line(c, left, rows[0], right, rows[2]);
    Line(c, left, rows[1], right, rows[0]);
    Line(c, left, rows[2], right, rows[1]);
  }
  // The dots come after the lines so that they cover the line ends.
  Brush(c, c.p.accent);
  for (double a : rows) {
    c.gc.DrawEllipse(left - r, a - r, 2 * r, 2 * r);
    c.gc.DrawEllipse(right - r, a - r, 2 * r, 2 * r);
  }
}

void Badge(const Canvas& c) {
  const double m = 1.0;
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawEllipse(m, m, c.w - 2 * m, c.h - 2 * m);
  Pen(c, WithAlpha(*wxWHITE, 120), 1.0);
  NoBrush(c);
  // This ring lies 2 units inside the outline and is c.w - 6 by c.h - 6, so a badge has to be more
  // than 6 units each way.
  c.gc.DrawEllipse(m + 2, m + 2, c.w - 2 * m - 4, c.h - 2 * m - 4);
}

}  // namespace

// Gives ink, accent, fill and back, in that order. Disabled, On, Off and Blank ignore the caller's
// accent; Hover and Clicked derive both accent and backdrop from it.
Palette PaletteFor(Look look, const wxColour& accent) {
  const wxColour ink(55, 55, 60), fill(255, 255, 255);
  switch (look) {
    case Look::Standard:
      return {ink, accent, fill, kTransparent};
    case Look::Hover:
      return {wxColour(20, 20, 25), accent.ChangeLightness(125), fill, WithAlpha(accent, 45)};
    case Look::Clicked:
      return {wxColour(10, 10, 10), accent.ChangeLightness(75), wxColour(235, 235, 235), WithAlpha(accent, 90)};
    case Look::Disabled:
      return {wxColour(165, 165, 165), wxColour(200, 200, 200), wxColour(245, 245, 245), kTransparent};
    case Look::Selected:
      return {ink, accent, fill, wxColour(0, 0, 255, 70)};
    case Look::On:
      return {ink, wxColour(0, 0, 255), fill, kTransparent};
    case Look::Off:
      return {wxColour(110, 110, 110), wxColour(150, 150, 150), fill, kTransparent};
    // This clears only the palette's colours. Colours that a glyph names itself, such as the cells
    // of ColourSquare, are still painted.
    case Look::Blank:
      return {kTransparent, kTransparent, kTransparent, kTransparent};
  }
  // Each listed look has returned by now, so only a value outside the enumeration gets here, and
  // it is given the standard colours.
  return {ink, accent, fill, kTransparent};
}

// Width and height must be above zero, and glyph is called without a null test. If no graphics
// context can be made, the result is an invalid image, which the caller can tell by IsOk.
wxImage PaintPicture(int width, int height, Glyph glyph, Look look, const wxColour& accent, const wxString& text) {
  wxImage image(width, height, true);
  image.InitAlpha();
  // InitAlpha makes the pixels opaque, so the alpha plane is zeroed by hand; otherwise the glyph
  // would stand on solid black. The cast comes before the multiplication so that the product is
  // formed in size_t.
  std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * height);
  {
    // The context lives in an inner scope because what it draws is written back to the image at
    // the latest when it is destroyed. Returning from inside the scope could hand out a picture
    // that is still empty.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(image));
    if (!gc) return wxImage();
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const Palette palette = PaletteFor(look, accent);
    const Canvas canvas{*gc, static_cast<double>(width), static_cast<double>(height), palette, text};
    // The backdrop goes in before the glyph so that it lies behind it.
    if (palette.back.Alpha() > 0) {
      NoPen(canvas);
      Brush(canvas, palette.back);
      gc->DrawRoundedRectangle(0, 0, width, height, std::min(width, height) * 0.2);
    }
    glyph(canvas);
  }
  return image;
}

namespace Glyphs {

void ArrowUp(const Canvas& c) { ArrowUpIn(c, c.w * 0.12, c.h * 0.1, c.w * 0.76, c.h * 0.8); }
void ArrowDown(const Canvas& c) { ArrowDownIn(c, c.w * 0.12, c.h * 0.1, c.w * 0.76, c.h * 0.8); }
void ArrowLeft(const Canvas& c) { ArrowLeftIn(c, c.w * 0.08, c.h * 0.12, c.w * 0.84, c.h * 0.76); }
void ArrowRight(const Canvas& c) { ArrowRightIn(c, c.w * 0.08, c.h * 0.12, c.w * 0.84, c.h * 0.76); }

void SmallTriangleUp(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{c.w / 2, c.h * 0.2}, {c.w * 0.88, c.h * 0.78}, {c.w * 0.12, c.h * 0.78}});
}

void SmallTriangleDown(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{c.w / 2, c.h * 0.8}, {c.w * 0.88, c.h * 0.22}, {c.w * 0.12, c.h * 0.22}});
}

void Plus(const Canvas& c) {
  // The width sets y as well as x, so the plus is as high as it is wide. At a width of 25 the
  // values are 9, 16, 3 and 22, which makes arms 7 thick.
  const double a = c.w * 0.36, b = c.w * 0.64, e = c.w * 0.12, f = c.w * 0.88;
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{a, e}, {b, e}, {b, a}, {f, a}, {f, b}, {b, b}, {b, f}, {a, f}, {a, b}, {e, b}, {e, a}, {a, a}});
}

void Minus(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawRectangle(c.w * 0.12, c.h * 0.38, c.w * 0.76, c.h * 0.24);
}

void RoundMinus(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.fill);
  c.gc.DrawEllipse(1, 1, c.w - 2, c.h - 2);
  Pen(c, c.p.ink, Stroke(c) * 1.3);
  Line(c, c.w * 0.28, c.h / 2, c.w * 0.72, c.h / 2);
}

void Cross(const Canvas& c) {
  Pen(c, c.p.ink, Stroke(c) * 2.4);
  Line(c, c.w * 0.22, c.h * 0.22, c.w * 0.78, c.h * 0.78);
  Line(c, c.w * 0.78, c.h * 0.22, c.w * 0.22, c.h * 0.78);
  // The same two lines again, thinner, leave an ink rim of 0.4 strokes on each side. Both ink
  // lines have to be finished first, or the second would cut across the accent.
  Pen(c, c.p.accent, Stroke(c) * 1.6);
  Line(c, c.w * 0.22, c.h * 0.22, c.w * 0.78, c.h * 0.78);
  Line(c, c.w * 0.78, c.h * 0.22, c.w * 0.22, c.h * 0.78);
}

void Pencil(const Canvas& c) { PencilIn(c, c.w * 0.1, c.h * 0.1, c.w * 0.8, c.h * 0.8); }

void Gear(const Canvas& c) { GearIn(c, c.w / 2, c.h / 2, Unit(c) * 0.44); }

void GearWithArrow(const Canvas& c) {
  // The gear fills a square of side c.h at the left and the arrow takes what remains, so the
  // canvas has to be wider than high. At 30 by 20 the arrow starts at 21.5 and is 7 wide.
  GearIn(c, c.h / 2, c.h / 2, c.h * 0.44);
  SmallDropArrow(c, c.h + (c.w - c.h) * 0.15, c.h * 0.42, std::max(4.0, (c.w - c.h) * 0.7));
}

void GearWithPencil(const Canvas& c) {
  GearIn(c, c.h / 2, c.h / 2, c.h * 0.44);
  // The pencil starts at 0.8 of the height while the gear reaches 0.94, so they overlap and the
  // pencil, drawn second, lies on top.
  PencilIn(c, c.h * 0.8, c.h * 0.1, c.w - c.h * 0.85, c.h * 0.8);
}

void PlusWithArrow(const Canvas& c) {
  // The same proportions as in Plus, but taken from the height, which keeps the plus in the left
  // square and the rest free for the arrow.
  const double s = c.h, a = s * 0.36, b = s * 0.64, e = s * 0.12, f = s * 0.88;
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{a, e}, {b, e}, {b, a}, {f, a}, {f, b}, {b, b}, {b, f}, {a, f}, {a, b}, {e, b}, {e, a}, {a, a}});
  SmallDropArrow(c, s + (c.w - s) * 0.15, s * 0.42, std::max(4.0, (c.w - s) * 0.7));
}

void CircleWithText(const Canvas& c) {
  Badge(c);
  CentredText(c, c.text, c.w / 2, c.h / 2, c.h * 0.55, c.p.fill);
}

void CircleWithFolder(const Canvas& c) {
  Badge(c);
  // FolderIn paints in the accent, which would vanish against the accent-coloured badge, so the
  // folder gets a palette with the fill colour in the accent's place.
  const Palette inner{c.p.ink, c.p.fill, c.p.fill, c.p.back};
  FolderIn(Canvas{c.gc, c.w, c.h, inner, c.text}, c.w * 0.27, c.h * 0.27, c.w * 0.46, c.h * 0.44);
}

void Warning(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  // The inset of 0.5 keeps the outer half of the one-unit outline inside the canvas.
  Polygon(c, {{c.w / 2, 0.5}, {c.w - 0.5, c.h - 0.5}, {0.5, c.h - 0.5}});
  Pen(c, c.p.ink, std::max(1.2, c.w / 10));
  Line(c, c.w / 2, c.h * 0.36, c.w / 2, c.h * 0.66);
  NoPen(c);
  Brush(c, c.p.ink);
  const double r = std::max(0.8, c.w / 18);
  c.gc.DrawEllipse(c.w / 2 - r, c.h * 0.8 - r, 2 * r, 2 * r);
}

void StackOfCards(const Canvas& c) {
  // The cards go from back to front, each 0.13 of the width further right and 0.19 of the height
  // further down. The front one ends at 0.94 both ways, and those behind are slightly darker.
  const double w = c.w * 0.62, h = c.h * 0.5;
  CardIn(c, c.w * 0.06, c.h * 0.06, w, h, c.p.fill.ChangeLightness(92));
  CardIn(c, c.w * 0.19, c.h * 0.25, w, h, c.p.fill.ChangeLightness(96));
  CardIn(c, c.w * 0.32, c.h * 0.44, w, h, c.p.fill);
}

void EmptyCardOutline(const Canvas& c) {
  // The Pen helper has no dash style, so this pen is made directly.
  c.gc.SetPen(c.gc.CreatePen(wxGraphicsPenInfo(c.p.ink).Width(1.5).Style(wxPENSTYLE_SHORT_DASH)));
  NoBrush(c);
  c.gc.DrawRoundedRectangle(c.w * 0.15, c.h * 0.15, c.w * 0.7, c.h * 0.7, Unit(c) * 0.1);
  Pen(c, c.p.accent, Stroke(c));
  Line(c, c.w * 0.4, c.h * 0.4, c.w * 0.6, c.h * 0.6);
  Line(c, c.w * 0.6, c.h * 0.4, c.w * 0.4, c.h * 0.6);
}

void RulesBranch(const Canvas& c) {
  const double s = Unit(c);
  Pen(c, c.p.ink, std::max(1.5, s / 24));
  // The lines start inside the diamond and end inside the boxes. The shapes are drawn afterwards
  // to hide both ends.
  Line(c, c.w * 0.5, c.h * 0.3, c.w * 0.25, c.h * 0.7);
  Line(c, c.w * 0.5, c.h * 0.3, c.w * 0.75, c.h * 0.7);
  Brush(c, c.p.accent);
  Polygon(c, {{c.w * 0.5, c.h * 0.06}, {c.w * 0.68, c.h * 0.24}, {c.w * 0.5, c.h * 0.42}, {c.w * 0.32, c.h * 0.24}});
  Brush(c, c.p.fill);
  c.gc.DrawRoundedRectangle(c.w * 0.08, c.h * 0.66, c.w * 0.34, c.h * 0.26, s * 0.05);
  Brush(c, c.p.accent.ChangeLightness(140));
  c.gc.DrawRoundedRectangle(c.w * 0.58, c.h * 0.66, c.w * 0.34, c.h * 0.26, s * 0.05);
}

void Loop(const Canvas& c) { LoopIn(c, 0, 0, c.w, c.h, Stroke(c)); }
void Shuffle(const Canvas& c) { ShuffleIn(c, c.w * 0.08, c.h * 0.1, c.w * 0.84, c.h * 0.8, Stroke(c)); }
// A square of side c.h is centred across the width: on 24 by 16 it starts at x = 4. The stroke is
// fixed instead of scaled.
void SmallLoop(const Canvas& c) { LoopIn(c, (c.w - c.h) / 2, 0, c.h, c.h, 1.6); }
void SmallShuffle(const Canvas& c) { ShuffleIn(c, c.w * 0.12, c.h * 0.12, c.w * 0.76, c.h * 0.76, 1.5); }
void SmallTag(const Canvas& c) { TagIn(c, c.w * 0.12, c.h * 0.15, c.w * 0.76, c.h * 0.7); }
void Tag(const Canvas& c) { TagIn(c, c.w * 0.08, c.h * 0.25, c.w * 0.84, c.h * 0.5); }

void ColourSquare(const Canvas& c) {
  // The cells are sized from the width in both directions, so this expects a square canvas; at 16
  // by 16 each cell is 3.
  const double m = 2, cell = (c.w - 2 * m) / 4;
  NoPen(c);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      Brush(c, (row + col) % 2 ? wxColour(200, 200, 200) : wxColour(255, 255, 255));
      c.gc.DrawRectangle(m + col * cell, m + row * cell, cell, cell);
    }
  // A visible back colour, as Hover, Clicked and Selected have, switches the frame to a thicker
  // blue one.
  Pen(c, c.p.back.Alpha() > 0 ? wxColour(0, 0, 255) : c.p.ink, c.p.back.Alpha() > 0 ? 2.0 : 1.0);
  NoBrush(c);
  c.gc.DrawRectangle(m, m, c.w - 2 * m, c.h - 2 * m);
}

void FeedbackBubble(const Canvas& c) {
  Pen(c, c.p.ink, std::max(1.0, Unit(c) / 30));
  Brush(c, c.p.fill);
  wxGraphicsPath path = c.gc.CreatePath();
  path.AddRoundedRectangle(c.w * 0.06, c.h * 0.08, c.w * 0.88, c.h * 0.62, Unit(c) * 0.12);
  c.gc.DrawPath(path);
  // The tail begins at 0.69 of the height, just above the bubble's lower edge at 0.70, so the two
  // overlap without a gap.
  Polygon(c, {{c.w * 0.25, c.h * 0.69}, {c.w * 0.2, c.h * 0.92}, {c.w * 0.45, c.h * 0.69}});
  Pen(c, c.p.accent, Stroke(c) * 1.2);
  Line(c, c.w * 0.3, c.h * 0.4, c.w * 0.45, c.h * 0.55);
  Line(c, c.w * 0.45, c.h * 0.55, c.w * 0.72, c.h * 0.22);
}

// The line rises at 0.3 and falls back at 0.7, since level 0 is the top; the repeated x values
// make the edges vertical.
void SendPulse(const Canvas& c) { Waveform(c, {{0, 1}, {0.3, 1}, {0.3, 0}, {0.7, 0}, {0.7, 1}, {1, 1}}); }
void RaiseLines(const Canvas& c) { Waveform(c, {{0, 1}, {0.45, 1}, {0.45, 0}, {1, 0}}); }
void LowerLines(const Canvas& c) { Waveform(c, {{0, 0}, {0.45, 0}, {0.45, 1}, {1, 1}}); }

void AccessCrossed(const Canvas& c) { AccessDiagram(c, true, false); }
void AccessPaired(const Canvas& c) { AccessDiagram(c, false, true); }
void AccessUnpaired(const Canvas& c) { AccessDiagram(c, false, false); }

void AccessCrossedShuffled(const Canvas& c) {
  AccessDiagram(c, true, false);
  ShuffleIn(c, c.w * 0.74, c.h * 0.3, c.w * 0.24, c.h * 0.4, 1.3);
}
void AccessPairedShuffled(const Canvas& c) {
  AccessDiagram(c, false, true);
  ShuffleIn(c, c.w * 0.74, c.h * 0.3, c.w * 0.24, c.h * 0.4, 1.3);
}
void AccessUnpairedShuffled(const Canvas& c) {
  AccessDiagram(c, false, false);
  ShuffleIn(c, c.w * 0.74, c.h * 0.3, c.w * 0.24, c.h * 0.4, 1.3);
}

void FilePage(const Canvas& c) { PageIn(c, c.w * 0.18, c.h * 0.06, c.w * 0.64, c.h * 0.88); }

void DuplicateFilePage(const Canvas& c) {
  PageIn(c, c.w * 0.06, c.h * 0.04, c.w * 0.56, c.h * 0.72);
  // The second page is drawn over the first and hides the part they share.
  PageIn(c, c.w * 0.36, c.h * 0.24, c.w * 0.56, c.h * 0.72);
}

void Copy(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.fill);
  c.gc.DrawRectangle(c.w * 0.1, c.h * 0.08, c.w * 0.5, c.h * 0.6);
  Brush(c, c.p.accent.ChangeLightness(160));
  c.gc.DrawRectangle(c.w * 0.38, c.h * 0.32, c.w * 0.5, c.h * 0.6);
}

void Paste(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawRoundedRectangle(c.w * 0.12, c.h * 0.14, c.w * 0.6, c.h * 0.8, 1.5);
  Brush(c, c.p.ink);
  c.gc.DrawRectangle(c.w * 0.3, c.h * 0.06, c.w * 0.24, c.h * 0.14);
  Brush(c, c.p.fill);
  c.gc.DrawRectangle(c.w * 0.44, c.h * 0.4, c.w * 0.46, c.h * 0.52);
}

void Scissors(const Canvas& c) {
  Pen(c, c.p.ink, Stroke(c));
  Line(c, c.w * 0.25, c.h * 0.1, c.w * 0.62, c.h * 0.68);
  Line(c, c.w * 0.75, c.h * 0.1, c.w * 0.38, c.h * 0.68);
  Pen(c, c.p.accent, Stroke(c));
  // The finger rings stay unfilled so that the blade ends remain visible inside them.
  NoBrush(c);
  const double r = Unit(c) * 0.15;
  c.gc.DrawEllipse(c.w * 0.3 - r, c.h * 0.78 - r, 2 * r, 2 * r);
  c.gc.DrawEllipse(c.w * 0.7 - r, c.h * 0.78 - r, 2 * r, 2 * r);
}

void Disk(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{c.w * 0.1, c.h * 0.1}, {c.w * 0.78, c.h * 0.1}, {c.w * 0.9, c.h * 0.22}, {c.w * 0.9, c.h * 0.9},
              {c.w * 0.1, c.h * 0.9}});
  Brush(c, c.p.fill);
  c.gc.DrawRectangle(c.w * 0.28, c.h * 0.1, c.w * 0.42, c.h * 0.28);
  c.gc.DrawRectangle(c.w * 0.22, c.h * 0.55, c.w * 0.56, c.h * 0.35);
}

void Folder(const Canvas& c) { FolderIn(c, c.w * 0.06, c.h * 0.1, c.w * 0.88, c.h * 0.78); }

void Play(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  Polygon(c, {{c.w * 0.22, c.h * 0.12}, {c.w * 0.85, c.h * 0.5}, {c.w * 0.22, c.h * 0.88}});
}

void KeyboardKey(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent.ChangeLightness(150));
  c.gc.DrawRoundedRectangle(c.w * 0.08, c.h * 0.08, c.w * 0.84, c.h * 0.84, Unit(c) * 0.15);
  Brush(c, c.p.fill);
  // The cap sits higher than the key body, which leaves a thicker rim below it. The text is
  // centred at 0.45 because that is the middle of the cap, 0.14 + 0.62 / 2.
  c.gc.DrawRoundedRectangle(c.w * 0.18, c.h * 0.14, c.w * 0.64, c.h * 0.62, Unit(c) * 0.1);
  CentredText(c, c.text, c.w / 2, c.h * 0.45, c.h * 0.45, c.p.ink);
}

void Mouse(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.fill);
  // The corner radius is half the body's width, which makes both ends fully round.
  c.gc.DrawRoundedRectangle(c.w * 0.25, c.h * 0.06, c.w * 0.5, c.h * 0.88, c.w * 0.25);
  Brush(c, c.p.accent);
  c.gc.DrawRoundedRectangle(c.w * 0.27, c.h * 0.08, c.w * 0.23, c.h * 0.34, c.w * 0.1);
  Line(c, c.w * 0.25, c.h * 0.42, c.w * 0.75, c.h * 0.42);
  Line(c, c.w * 0.5, c.h * 0.06, c.w * 0.5, c.h * 0.42);
}

void Palette_(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.fill);
  c.gc.DrawEllipse(c.w * 0.06, c.h * 0.12, c.w * 0.88, c.h * 0.76);
  // These colours are fixed; the accent serves only as the test for grey and as the colour of the
  // greyed spots.
  const wxColour dots[4] = {wxColour(220, 40, 40), wxColour(40, 160, 40), wxColour(40, 80, 220), wxColour(240, 200, 20)};
  const double r = Unit(c) * 0.09;
  const double spots[4][2] = {{0.3, 0.35}, {0.5, 0.28}, {0.7, 0.38}, {0.68, 0.62}};
  // a grey accent means a disabled picture: the paint spots go grey too
  const bool grey = c.p.accent.Red() == c.p.accent.Green() && c.p.accent.Green() == c.p.accent.Blue();
  for (int i = 0; i < 4; ++i) {
    Brush(c, grey ? c.p.accent : dots[i]);
    c.gc.DrawEllipse(c.w * spots[i][0] - r, c.h * spots[i][1] - r, 2 * r, 2 * r);
  }
}

void Crosshair(const Canvas& c) {
  Pen(c, c.p.accent, Stroke(c));
  NoBrush(c);
  c.gc.DrawEllipse(c.w * 0.2, c.h * 0.2, c.w * 0.6, c.h * 0.6);
  Pen(c, c.p.ink, std::max(1.0, Stroke(c) * 0.7));
  Line(c, c.w / 2, c.h * 0.05, c.w / 2, c.h * 0.95);
  Line(c, c.w * 0.05, c.h / 2, c.w * 0.95, c.h / 2);
}

void Stopwatch(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawRectangle(c.w * 0.42, c.h * 0.04, c.w * 0.16, c.h * 0.12);
  Brush(c, c.p.fill);
  c.gc.DrawEllipse(c.w * 0.12, c.h * 0.16, c.w * 0.76, c.h * 0.76);
  Pen(c, c.p.accent, Stroke(c));
  // Both hands start at 0.54 of the height, the centre of the face: 0.16 + 0.76 / 2.
  Line(c, c.w / 2, c.h * 0.54, c.w / 2, c.h * 0.3);
  Line(c, c.w / 2, c.h * 0.54, c.w * 0.66, c.h * 0.62);
}

void Position(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  wxGraphicsPath path = c.gc.CreatePath();
  // The arc goes clockwise over the top from 153 to 27 degrees, 234 degrees in all, and leaves the
  // bottom open. The line to the point and the closing of the path then form the two straight
  // sides.
  path.AddArc(c.w / 2, c.h * 0.38, c.w * 0.3, M_PI * 0.85, M_PI * 0.15, true);
  path.AddLineToPoint(c.w / 2, c.h * 0.95);
  path.CloseSubpath();
  c.gc.DrawPath(path);
  Brush(c, c.p.fill);
  const double r = c.w * 0.11;
  c.gc.DrawEllipse(c.w / 2 - r, c.h * 0.38 - r, 2 * r, 2 * r);
}

void Resize(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  NoBrush(c);
  c.gc.DrawRectangle(c.w * 0.1, c.h * 0.1, c.w * 0.8, c.h * 0.8);
  Pen(c, c.p.accent, Stroke(c) * 1.2);
  Line(c, c.w * 0.28, c.h * 0.72, c.w * 0.72, c.h * 0.28);
  Line(c, c.w * 0.72, c.h * 0.28, c.w * 0.5, c.h * 0.28);
  Line(c, c.w * 0.72, c.h * 0.28, c.w * 0.72, c.h * 0.5);
  Line(c, c.w * 0.28, c.h * 0.72, c.w * 0.5, c.h * 0.72);
  Line(c, c.w * 0.28, c.h * 0.72, c.w * 0.28, c.h * 0.5);
}

void Letter(const Canvas& c) { CentredText(c, c.text, c.w / 2, c.h / 2, c.h * 0.85, c.p.accent); }

void Eye(const Canvas& c) {
  // The eye is at most twice as wide as the canvas is high, and centred: 60 by 20 gives ew = 40
  // and x = 10.
  const double ew = std::min(c.w, c.h * 2.0), x = (c.w - ew) / 2;
  Pen(c, c.p.ink, 1.2);
  Brush(c, c.p.fill);
  wxGraphicsPath path = c.gc.CreatePath();
  path.MoveToPoint(x + ew * 0.04, c.h / 2);
  // A quadratic curve goes only halfway towards its control point, so the points outside the
  // canvas put the lids at 0.175 and 0.825 of the height.
  path.AddQuadCurveToPoint(x + ew / 2, c.h * -0.15, x + ew * 0.96, c.h / 2);
  path.AddQuadCurveToPoint(x + ew / 2, c.h * 1.15, x + ew * 0.04, c.h / 2);
  path.CloseSubpath();
  c.gc.DrawPath(path);
  Brush(c, c.p.accent);
  const double r = c.h * 0.24;
  c.gc.DrawEllipse(x + ew / 2 - r, c.h / 2 - r, 2 * r, 2 * r);
  NoPen(c);
  Brush(c, c.p.ink);
  c.gc.DrawEllipse(x + ew / 2 - r / 2.2, c.h / 2 - r / 2.2, r / 1.1, r / 1.1);
}

void AboutArt(const Canvas& c) {
  wxGraphicsBrush gradient = c.gc.CreateLinearGradientBrush(0, 0, 0, c.h, c.p.accent.ChangeLightness(150), c.p.accent);
  NoPen(c);
  c.gc.SetBrush(gradient);
  c.gc.DrawRectangle(0, 0, c.w, c.h);
  // rings of stimuli around a centre: the product's picture of an experiment
  for (int ring = 0; ring < 3; ++ring) {
    Pen(c, WithAlpha(*wxWHITE, 150 - ring * 35), 2.0);
    NoBrush(c);
    // The radii are 0.18, 0.30 and 0.42 of the width, and the rings get fainter outwards, with
    // alpha 150, 115 and 80.
    const double r = c.w * (0.18 + ring * 0.12);
    c.gc.DrawEllipse(c.w / 2 - r, c.h * 0.42 - r, 2 * r, 2 * r);
  }
  Brush(c, *wxWHITE);
  NoPen(c);
  for (int i = 0; i < 8; ++i) {
    // The radius of 0.3 equals that of the middle ring, so the eight dots, 45 degrees apart, sit
    // on it.
    const double angle = M_PI * i / 4, r = c.w * 0.3, dot = c.w * 0.025;
    c.gc.DrawEllipse(c.w / 2 + r * std::cos(angle) - dot, c.h * 0.42 + r * std::sin(angle) - dot, 2 * dot, 2 * dot);
  }
  CentredText(c, c.text, c.w / 2, c.h * 0.85, c.h * 0.09, *wxWHITE);
}

void Wordmark(const Canvas& c) {
  Pen(c, c.p.ink, 1.0);
  Brush(c, c.p.accent);
  c.gc.DrawEllipse(c.h * 0.15, c.h * 0.15, c.h * 0.7, c.h * 0.7);
  Brush(c, c.p.fill);
  c.gc.DrawEllipse(c.h * 0.33, c.h * 0.33, c.h * 0.34, c.h * 0.34);
  // The text is centred in the space right of the square that holds the ring: on 120 by 40 that is
  // at x = 80.
  CentredText(c, c.text, c.h + (c.w - c.h) / 2, c.h / 2, c.h * 0.5, c.p.accent);
}

// The at-a-glance tab: a rounded left end, a middle that stretches, a rounded right end.
void TabLeft(const Canvas& c) {
  Pen(c, c.p.accent, 1.0);
  Brush(c, c.p.fill.ChangeLightness(95));
  // The shape is twice as wide as the canvas, so its right end falls outside and is cut off; the
  // straight edges run on to the seam with the middle piece.
  c.gc.DrawRoundedRectangle(0.5, 0.5, c.w * 2, c.h - 1, c.w * 0.9);
}

void TabMiddle(const Canvas& c) {
  NoPen(c);
  Brush(c, c.p.fill.ChangeLightness(95));
  // The body has no outline of its own, as side borders would show at each seam. Only the top and
  // bottom lines are added, at the same half-unit offsets as in the end pieces.
  c.gc.DrawRectangle(0, 0.5, c.w, c.h - 1);
  Pen(c, c.p.accent, 1.0);
  Line(c, 0, 0.5, c.w, 0.5);
  Line(c, 0, c.h - 0.5, c.w, c.h - 0.5);
}

void TabRight(const Canvas& c) {
  Pen(c, c.p.accent, 1.0);
  Brush(c, c.p.fill.ChangeLightness(95));
  // This mirrors TabLeft: the shape starts at -c.w, so its left end is cut off, and the right one
  // stops half a unit inside the canvas.
  c.gc.DrawRoundedRectangle(-c.w, 0.5, c.w * 2 - 0.5, c.h - 1, c.w * 0.9);
}

void TabZero(const Canvas& c) {
  c.gc.SetPen(c.gc.CreatePen(wxGraphicsPenInfo(c.p.ink).Width(1.0).Style(wxPENSTYLE_SHORT_DASH)));
  NoBrush(c);
  c.gc.DrawRoundedRectangle(0.5, 0.5, c.w - 1, c.h - 1, c.h * 0.45);
  // The digit is fixed, so c.text has no effect here.
  CentredText(c, "0", c.w / 2, c.h / 2, c.h * 0.6, c.p.ink, false);
}

// PaintPicture needs a function to call, so this stands for a picture with no more than its
// backdrop.
void Nothing(const Canvas&) {}

}  // namespace Glyphs

}  // namespace Art
}  // namespace Halvorn
