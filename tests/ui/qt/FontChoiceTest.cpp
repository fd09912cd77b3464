// The faces the Qt backend's font really draws each interface language's
// texts with: Cyrillic from the Latin face, Han characters in the forms of the
// current language (a Japanese or Traditional Chinese text must not come out
// in Simplified Chinese shapes), Hangul from the Korean face, and none of them
// from a face that lacks the glyphs.
#include "QtTestSupport.h"

#include "config/LanguageTexts.h"
#include "ui/qt/Theme.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <set>

namespace DUI::test {
namespace {

// The family names of the faces that draw `text` in `font`, and whether
// every glyph was found in them.
std::set<QString> facesDrawing(const QString& text, const QFont& font, bool& allGlyphsFound) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    std::set<QString> faces;
    allGlyphsFound = true;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces.insert(run.rawFont().familyName());
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) allGlyphsFound = false;  // glyph 0 is the missing-glyph box
    }
    return faces;
}

TEST(FontChoiceTest, EachLanguageIsDrawnWithItsOwnFace) {
    qtApp();
    const int saved = quorvik::CurrentLanguageId();
    struct Case {
        int language;
        const char* text;
        const char* face;
    };
    const Case cases[] = {
        {2052, "回报率", "Noto Sans CJK SC"},  // first, so that its faces are in Qt's cache
        {1028, "回報率", "Noto Sans CJK TC"},
        {1041, "直線", "Noto Sans CJK JP"},
        {1042, "폴링레이트", "Noto Sans CJK KR"},
        {1058, "Частота опитування", "Open Sans"},
        {1033, "Report rate", "Open Sans"},
        {2052, "直线", "Noto Sans CJK SC"},  // and back
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromUtf8(c.face))) << c.face << " is not installed";
        quorvik::setCurrentLanguageId(c.language);
        bool allFound = false;
        const std::set<QString> faces =
            facesDrawing(QString::fromUtf8(c.text), Theme::font("Open Sans Semibold", 14, false), allFound);
        EXPECT_TRUE(allFound) << c.language;
        ASSERT_FALSE(faces.empty()) << c.language;
        // A face's own family name may add its style ("Open Sans Semibold").
        for (const QString& face : faces)
            EXPECT_TRUE(face.startsWith(QString::fromUtf8(c.face))) << c.language << " drawn with " << face.toStdString();
    }
    quorvik::setCurrentLanguageId(saved);
}

}  // namespace
}  // namespace DUI::test
