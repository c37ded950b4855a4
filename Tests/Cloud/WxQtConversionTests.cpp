/*
 * Checks the conversions between wxWidgets and Qt value types: strings, colours, fonts, points,
 * rectangles and sizes. Many cases pin down where a conversion loses or changes something, such as
 * transparency, underlining or a point at the origin. One offscreen Qt application is created
 * before the first test of the suite and destroyed after the last.
 */
#include "Cloud/WxQtConversions.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class WxQtConversions : public testing::Test {
 protected:
  // Qt's fonts need its GUI application; the offscreen platform needs no display.
  static void SetUpTestSuite() {
    // This must come before the application is created, since Qt picks its platform plugin in that
    // constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    s_app = std::make_unique<QGuiApplication>(s_argc, s_argv);
  }
  static void TearDownTestSuite() { s_app.reset(); }

 private:
  // Qt keeps references to argc and argv for as long as the application lives, so they are static
  // and not locals of the set-up.
  static inline int s_argc = 1;
  static inline char s_name[] = "WxQtConversionTests";
  static inline char* s_argv[] = {s_name, nullptr};
  static inline std::unique_ptr<QGuiApplication> s_app;
};

TEST_F(WxQtConversions, StringsSurviveTheRoundTrip) {
  const wxString texts[] = {wxString(), wxString("plain"), wxString::FromUTF8("caf\xc3\xa9 \xe2\x82\xac"),
                            wxString::FromUTF8("\xf0\x9f\x98\x80 \xf0\x9d\x84\x9e beyond the BMP")};
  for (const wxString& text : texts) {
    const QString q = ToQString(text);
    // Both sides are compared as UTF-8, because the two string types may use code units of
    // different widths.
    EXPECT_EQ(q.toUtf8().toStdString(), text.utf8_string());
    EXPECT_EQ(ToWxString(q), text);
  }
  EXPECT_EQ(ToQString(wxString::FromUTF8("\xf0\x9f\x98\x80")).size(), 2);  // one surrogate pair
}

// What Unicode cannot encode becomes one U+FFFD each way, as in documents.
TEST_F(WxQtConversions, ALoneSurrogateBecomesOneReplacementCharacter) {
  wxString wx("a");
  wx += wxUniChar(0xd800);
  wx += "b";
  // The literal is split because a "b" right after \xBD would be read as one more hex digit of the
  // escape.
  EXPECT_EQ(ToQString(wx), QString::fromUtf8("a\xEF\xBF\xBD" "b"));
  QString qt("a");
  qt += QChar(0xdc00);
  qt += "b";
  EXPECT_EQ(ToWxString(qt), wxString::FromUTF8("a\xEF\xBF\xBD" "b"));
}

// The source colour has alpha 0, fully transparent, and still comes out at 255.
TEST_F(WxQtConversions, ColourIsAlwaysOpaque) {
  const QColor c = ToQColor(wxColour(10, 20, 30, 0));
  EXPECT_EQ(c.red(), 10);
  EXPECT_EQ(c.green(), 20);
  EXPECT_EQ(c.blue(), 30);
  EXPECT_EQ(c.alpha(), 255);
}

TEST_F(WxQtConversions, FontWeightAndStyleCodes) {
  // Only light and bold keep a weight of their own, 25 and 75; the rest become 50, even thin and
  // extra bold. The raw codes 91 and 92 count as light and bold.
  const struct {
    int wx;
    int qt;
  } weights[] = {{wxFONTWEIGHT_LIGHT, 25},     {wxFONTWEIGHT_BOLD, 75},       {wxFONTWEIGHT_NORMAL, 50},
                 {wxFONTWEIGHT_SEMIBOLD, 50},  {wxFONTWEIGHT_EXTRABOLD, 50}, {wxFONTWEIGHT_THIN, 50},
                 {91, 25},                     {92, 75},                      {90, 50}};
  for (const auto& w : weights) EXPECT_EQ(ToQtFontWeight(w.wx), w.qt) << w.wx;
  const struct {
    int wx;
    QFont::Style qt;
  } styles[] = {{wxFONTSTYLE_ITALIC, QFont::StyleItalic},
                {wxFONTSTYLE_SLANT, QFont::StyleOblique},
                {wxFONTSTYLE_NORMAL, QFont::StyleNormal},
                {12345, QFont::StyleNormal}};
  for (const auto& s : styles) EXPECT_EQ(ToQtFontStyle(s.wx), s.qt) << s.wx;
}

TEST_F(WxQtConversions, FontCarriesFaceSizeWeightAndStyle) {
  const wxFont bold(wxFontInfo(14).FaceName("DejaVu Sans").Bold().Italic().Underlined());
  const QFont q = ToQFont(bold);
  EXPECT_EQ(q.family(), ToQString(bold.GetFaceName()));
  EXPECT_EQ(q.pointSize(), 14);
  EXPECT_EQ(q.weight(), 75);
  EXPECT_EQ(q.style(), QFont::StyleItalic);
  // Underlining is set on the wx font above but is not carried over.
  EXPECT_FALSE(q.underline());

  const wxFont semiBold(wxFontInfo(9).Weight(wxFONTWEIGHT_SEMIBOLD));
  EXPECT_EQ(ToQFont(semiBold).weight(), 50);
}

// The mapping is not reversible at the origin: (0, 0) comes back as wxDefaultPosition, and
// wxDefaultPosition itself becomes (0, 0).
TEST_F(WxQtConversions, DefaultPositionAndNullPointStandForEachOther) {
  EXPECT_EQ(ToQPoint(wxPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(ToWxPoint(ToQPoint(wxPoint(0, 0))), wxDefaultPosition);
  EXPECT_EQ(ToQPoint(wxDefaultPosition), QPoint(0, 0));
  EXPECT_EQ(ToQPoint(wxPoint(3, -4)), QPoint(3, -4));
  EXPECT_EQ(ToWxPoint(QPoint(3, -4)), wxPoint(3, -4));
}

TEST_F(WxQtConversions, RectanglesAndSizes) {
  const QRect q = ToQRect(wxRect(10, 20, 30, 40));
  EXPECT_EQ(q.left(), 10);
  EXPECT_EQ(q.top(), 20);
  // Width is checked rather than right(), which for historical reasons gives left + width - 1,
  // here 39.
  EXPECT_EQ(q.width(), 30);
  EXPECT_EQ(q.height(), 40);
  EXPECT_EQ(ToWxRect(q), wxRect(10, 20, 30, 40));
  EXPECT_EQ(ToQSize(wxSize(5, 6)), QSize(5, 6));
  EXPECT_EQ(ToQSize(wxDefaultSize), QSize(-1, -1));
  EXPECT_FALSE(ToQSize(wxDefaultSize).isValid());
  EXPECT_EQ(ToWxSize(QSize(-1, -1)), wxDefaultSize);
}
