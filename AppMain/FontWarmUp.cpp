#include "AppMain/FontWarmUp.h"

#include <pango/pangocairo.h>

namespace Quorvel {

namespace {

// Lays out a line in GTK's default interface font. The thread gets a font
// map of its own (a default font map belongs to one thread); fontconfig's
// configuration and the font faces it loads are shared by all.
void LayOutALine() {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string("Sans 10");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "Loading preferences...", -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  pango_font_description_free(font);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(map);
}

}  // namespace

FontWarmUp::FontWarmUp() : m_thread(LayOutALine) {}

FontWarmUp::~FontWarmUp() { m_thread.join(); }

}  // namespace Quorvel
