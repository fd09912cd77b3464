// Skin picture lookup: a ".png" name falls back to the same stem ".svg", a
// damaged or missing picture reports that nothing was drawn.
#include "QtTestSupport.h"

#include "ui/qt/SkinImages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace DUI::test {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SkinImagesTest, PngNamesFallBackToSvgAndMissingPicturesDrawNothing) {
    qtApp();
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<rect width=\"40\" height=\"20\" fill=\"#ff0000\"/></svg>";
    writeFile(skin.filePath("vector.svg"), svg);
    writeFile(skin.filePath("damaged.png"), "\x89PNG\r\n\x1a\n broken");
    writeFile(skin.filePath("damaged.svg"), svg);
    writeFile(skin.filePath("bad.png"), "not a picture");
    writeFile(skin.filePath("bad.svg"), "<svg broken");
    const std::string saved = Manager::GetSkinFolder();
    Manager::SetSkinFolder(skin.path().toStdString() + "/");
    SkinImages& images = SkinImages::instance();

    struct Case {
        const char* name;
        bool drawn;
    };
    const Case cases[] = {
        {"vector.png", true},    // only the SVG exists
        {"vector.svg", true},    // named directly
        {"damaged.png", true},   // unreadable PNG, readable SVG twin
        {"bad.png", false},      // neither reads
        {"missing.png", false},  // nothing there
        {"", false},             // no name at all
        {"folder/missing.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas(60, 30, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        EXPECT_EQ(images.draw(painter, c.name, QRect(0, 0, 60, 30), SkinImages::Fit::Stretch), c.drawn);
        painter.end();
        EXPECT_EQ(images.size(c.name).isValid(), c.drawn);
        // Drawn means red pixels; not drawn leaves the canvas untouched.
        EXPECT_EQ(canvas.pixelColor(30, 15) == QColor(Qt::red), c.drawn);
    }
    EXPECT_EQ(images.size("vector.png"), QSize(40, 20));
    Manager::SetSkinFolder(saved);
    images.clear();
}

// A picture rendered at a size is kept: asked again, the same pixels come
// back without rendering (the same shared pixmap); the kept pictures stay
// within their budget; another skin folder's picture of the same name is
// drawn from that folder.
TEST(SkinImagesTest, RenderedPicturesAreKeptPerSizeWithinTheBudget) {
    qtApp();
    QTemporaryDir red, blue;
    ASSERT_TRUE(red.isValid() && blue.isValid());
    writeFile(red.filePath("pic.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
              "<rect width=\"40\" height=\"20\" fill=\"#ff0000\"/></svg>");
    writeFile(blue.filePath("pic.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
              "<rect width=\"40\" height=\"20\" fill=\"#0000ff\"/></svg>");
    const std::string saved = Manager::GetSkinFolder();
    Manager::SetSkinFolder(red.path().toStdString() + "/");
    SkinImages& images = SkinImages::instance();
    images.clear();

    const QPixmap first = images.pixmap("pic.png", QSize(80, 40));
    ASSERT_EQ(first.size(), QSize(80, 40));
    EXPECT_EQ(first.toImage().pixelColor(40, 20), QColor(Qt::red));
    const QPixmap again = images.pixmap("pic.png", QSize(80, 40));
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "rendered a second time";
    EXPECT_EQ(images.cachedCount(), 1u);
    EXPECT_NE(images.pixmap("pic.png", QSize(40, 20)).cacheKey(), first.cacheKey());
    EXPECT_EQ(images.cachedCount(), 2u);

    // Pictures far over the budget: the oldest go, the newest stays.
    const int side = 1024;  // 4 MiB each
    const int count = static_cast<int>(SkinImages::kRenderedBudget / (side * side * 4)) + 4;
    for (int i = 0; i < count; ++i) images.pixmap("pic.png", QSize(side, side + i));
    EXPECT_LE(images.cachedBytes(), SkinImages::kRenderedBudget);
    EXPECT_LT(images.cachedCount(), static_cast<std::size_t>(count));
    const QPixmap newest = images.pixmap("pic.png", QSize(side, side + count - 1));
    const std::size_t kept = images.cachedCount();
    EXPECT_EQ(images.pixmap("pic.png", QSize(side, side + count - 1)).cacheKey(), newest.cacheKey());
    EXPECT_EQ(images.cachedCount(), kept);

    Manager::SetSkinFolder(blue.path().toStdString() + "/");
    EXPECT_EQ(images.pixmap("pic.png", QSize(80, 40)).toImage().pixelColor(40, 20), QColor(Qt::blue));
    EXPECT_EQ(images.cachedCount(), 1u) << "the other folder's pictures are still kept";
    Manager::SetSkinFolder(saved);
    images.clear();
}

}  // namespace
}  // namespace DUI::test
