// Skin pictures for the Qt backend: names resolved in the skin folder, loaded
// once and drawn stretched, framed (nine-slice) or centred. A ".png" name
// falls back to the same stem ".svg"; a picture that cannot be had draws
// nothing and says so, so the caller paints its own stand-in. What is rendered
// (an SVG at a size, a picture scaled) is kept per name and size, within a
// byte budget, so repainting an unchanged picture costs a lookup.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class QPainter;
class QSvgRenderer;

namespace DUI {

class SkinImages {
public:
    enum class Fit {
        Stretch,  // fill the rectangle
        Frame,    // keep the corners, stretch the middle (buttons, panels)
        Center,   // natural size, centred (scaled down when too big)
        Contain,  // as large as fits, aspect kept, centred
    };

    static SkinImages& instance();

    // Natural size; invalid when the picture is missing.
    QSize size(const std::string& name);
    bool exists(const std::string& name) { return size(name).isValid(); }
    // Draws the picture; false when it is missing (nothing drawn).
    bool draw(QPainter& painter, const std::string& name, const QRect& target, Fit fit, int frame = -1);
    // The picture at a given size (icons for the tray and window).
    QPixmap pixmap(const std::string& name, QSize size = {});
    // Forget what was loaded and rendered (theme changed; a change of the
    // skin folder is noticed on the next call).
    void clear();
    // Rendered pictures kept, and their bytes (for tests and measurements).
    std::size_t cachedCount() const { return m_rendered.size(); }
    std::size_t cachedBytes() const { return m_renderedBytes; }

    // At most this many bytes of rendered pictures are kept; the least
    // recently used go first.
    static constexpr std::size_t kRenderedBudget = 48u << 20;

private:
    struct Entry {
        bool loaded = false;
        QPixmap pixmap;                     // raster pictures
        std::shared_ptr<QSvgRenderer> svg;  // vector pictures
        QSize natural;
    };
    struct Rendered {
        QPixmap pixmap;
        std::uint64_t lastUse = 0;
    };
    using RenderKey = std::tuple<std::string, int, int>;  // resolved path, width, height

    Entry& entry(const std::string& name, std::string* path = nullptr);
    // The picture of `path` at `size` (natural when invalid), rendered once.
    QPixmap rendered(const std::string& path, Entry& e, QSize size);
    static QPixmap render(const Entry& e, QSize size);
    void trimRendered();

    std::map<std::string, Entry> m_entries;  // by resolved path
    std::map<RenderKey, Rendered> m_rendered;
    std::size_t m_renderedBytes = 0;
    std::uint64_t m_useClock = 0;
    std::string m_skinFolder;  // the folder m_entries and m_rendered come from
};

}  // namespace DUI
