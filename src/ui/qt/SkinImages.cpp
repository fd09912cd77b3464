// Skin picture loading and drawing (see SkinImages.h).
#include "ui/qt/SkinImages.h"

#include "ui/toolkit/MRender.h"
#include "ui/toolkit/Manager.h"

#include <qdrawutil.h>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace DUI {

// A function-local static, so every caller shares one cache of entries and rendered pictures,
// built on first use.
SkinImages& SkinImages::instance() {
    static SkinImages images;
    return images;
}

// The byte count is reset together with the rendered map, so the budget check in trimRendered
// starts again from zero.
void SkinImages::clear() {
    m_entries.clear();
    m_rendered.clear();
    m_renderedBytes = 0;
}

SkinImages::Entry& SkinImages::entry(const std::string& name, std::string* resolved) {
    // Checking the skin folder on every lookup drops pictures resolved against a previous folder
    // before they can be returned.
    if (std::string folder = Manager::GetSkinFolder(); folder != m_skinFolder) {
        clear();
        m_skinFolder = std::move(folder);
    }
    // An empty name maps to the empty path, whose entry stays unloaded and has no natural size, so
    // callers treat it as missing.
    const std::string path = name.empty() ? std::string() : MRender::ResolveSkinPath(name);
    if (resolved != nullptr) *resolved = path;
    Entry& e = m_entries[path];
    if (e.loaded || path.empty()) return e;
    // Marked loaded before any attempt, so a missing or broken file is tried once per skin folder,
    // not on every paint.
    e.loaded = true;
    const QString file = QString::fromStdString(path);
    // The renderer is kept even when its default size is empty; such an entry still counts as
    // missing because callers check natural.
    auto loadSvg = [&e](const QString& svgPath) {
        auto renderer = std::make_shared<QSvgRenderer>(svgPath);
        if (!renderer->isValid()) return false;
        e.svg = renderer;
        e.natural = renderer->defaultSize();
        return e.natural.isValid() && !e.natural.isEmpty();
    };
    // A name ending in ".svg" is read only as vector and never tried as raster.
    if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        if (QFileInfo(file).isFile()) loadSvg(file);
        return e;
    }
    if (QFileInfo(file).isFile() && e.pixmap.load(file) && !e.pixmap.isNull()) {
        e.natural = e.pixmap.size();
        return e;
    }
    // Resetting the pixmap leaves a failed raster entry with neither a pixmap nor an SVG before
    // the fallback is tried.
    e.pixmap = {};
    // The skin ships vector sources: "logo.png" may be "logo.svg".
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    // The dot must come after the last slash, so "skins/v1.2/logo" gets no fallback, while
    // "skins/logo.png" tries "skins/logo.svg".
    if (dot > slash) {
        const QString svgPath = file.left(dot) + QStringLiteral(".svg");
        if (QFileInfo(svgPath).isFile()) loadSvg(svgPath);
    }
    return e;
}

QSize SkinImages::size(const std::string& name) {
    const Entry& e = entry(name);
    return e.natural.isValid() && !e.natural.isEmpty() ? e.natural : QSize();
}

QPixmap SkinImages::rendered(const std::string& path, Entry& e, QSize size) {
    // A raster picture asked for at its natural size is returned from the entry and never enters
    // the byte-counted map.
    if (!size.isValid() || size.isEmpty()) size = e.natural;
    // The raster picture at its own size is already there.
    if (!e.svg && size == e.natural) return e.pixmap;
    const RenderKey key{path, size.width(), size.height()};
    auto it = m_rendered.find(key);
    if (it == m_rendered.end()) {
        QPixmap pixmap = render(e, size);
        // The cost is counted at 4 bytes per pixel: 100x50 counts 20000 bytes.
        m_renderedBytes += static_cast<std::size_t>(pixmap.width()) * pixmap.height() * 4;
        it = m_rendered.emplace(key, Rendered{std::move(pixmap), 0}).first;
        it->second.lastUse = ++m_useClock;
        // The copy is taken before trimming, so it does not go through an iterator that trimming
        // could erase.
        QPixmap result = it->second.pixmap;
        trimRendered();
        return result;
    }
    it->second.lastUse = ++m_useClock;
    return it->second.pixmap;
}

void SkinImages::trimRendered() {
    // The newest stays even when it alone is over the budget.
    while (m_renderedBytes > kRenderedBudget && m_rendered.size() > 1) {
        auto oldest = m_rendered.begin();
        for (auto it = m_rendered.begin(); it != m_rendered.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        const QPixmap& p = oldest->second.pixmap;
        m_renderedBytes -= static_cast<std::size_t>(p.width()) * p.height() * 4;
        m_rendered.erase(oldest);
    }
}

QPixmap SkinImages::render(const Entry& e, QSize size) {
    if (!size.isValid() || size.isEmpty()) size = e.natural;
    // A raster picture is stretched without keeping its aspect; an SVG is drawn onto a transparent
    // pixmap of exactly `size`.
    if (!e.svg)
        return size == e.natural ? e.pixmap
                                 : e.pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    e.svg->render(&p, QRectF(0, 0, size.width(), size.height()));
    return out;
}

QPixmap SkinImages::pixmap(const std::string& name, QSize size) {
    std::string path;
    Entry& e = entry(name, &path);
    if (!e.natural.isValid() || e.natural.isEmpty()) return {};
    return rendered(path, e, size);
}

bool SkinImages::draw(QPainter& painter, const std::string& name, const QRect& target, Fit fit, int frame) {
    std::string path;
    Entry& e = entry(name, &path);
    if (!e.natural.isValid() || e.natural.isEmpty() || target.isEmpty()) return false;
    // Saving and restoring the painter keeps the render hints set here from leaking into the
    // caller's painting.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (fit) {
        case Fit::Stretch:
            if (e.svg)
                e.svg->render(&painter, QRectF(target));
            else
                painter.drawPixmap(target, e.pixmap);
            break;
        case Fit::Frame: {
            // Corners of the natural picture stay as drawn; only the middle stretches.
            const QPixmap source = rendered(path, e, e.natural);
            // The default margin is a third of the shorter side. Natural 30x24 gives 8; a target
            // 12 wide caps it to 6, so opposite corners never overlap.
            int m = frame >= 0 ? frame : std::min(e.natural.width(), e.natural.height()) / 3;
            m = std::min(
                {m, target.width() / 2, target.height() / 2, e.natural.width() / 2, e.natural.height() / 2});
            const QMargins margins(m, m, m, m);
            qDrawBorderPixmap(&painter, target, margins, source, source.rect(), margins);
            break;
        }
        case Fit::Center:
        case Fit::Contain: {
            QSize size = e.natural;
            // Center scales only when the picture is too big; Contain always scales. Natural 40x20
            // in a 100x100 target becomes 100x50, placed 25 down.
            if (fit == Fit::Contain || size.width() > target.width() || size.height() > target.height())
                size = size.scaled(target.size(), Qt::KeepAspectRatio);
            const QRect placed(target.x() + (target.width() - size.width()) / 2,
                               target.y() + (target.height() - size.height()) / 2, size.width(),
                               size.height());
            if (e.svg)
                e.svg->render(&painter, QRectF(placed));
            else
                painter.drawPixmap(placed, e.pixmap);
            break;
        }
    }
    painter.restore();
    return true;
}

}  // namespace DUI
