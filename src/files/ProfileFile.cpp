// Profile files (see ProfileFile.h), built and walked with XmlDocument.
#include "files/ProfileFile.h"

#include "base/Text.h"
#include "files/XmlDocument.h"

namespace quorvik {
namespace {

// Set as the document's text before any element is appended, so the written file starts with the
// declaration line and its CR LF.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
// Indexed like ProfileLightItem::color_value: entry i names color_value[i], so color_value[0] is
// written and read as color_value1.
constexpr const char* kColorNames[7] = {"color_value1", "color_value2", "color_value3", "color_value4",
                                        "color_value5", "color_value6", "color_value7"};

// Decimal text for every numeric attribute; numberAttribute turns it back into an int when
// reading.
std::string number(int value) { return format("%d", value); }

// Appends profile > profileinfo, then each part that is set, in the order keyitems, Lightitems,
// Mouse_DPI, Mouse. That is the order walk looks for them, so the two must stay in step. A part
// that is nothing is left out, but an empty binding list still gives a keyitems element.
void build(XmlDocument& doc, const ProfileFile& file) {
    doc.setText(kDeclaration);
    doc.appendElement("profile");
    doc.enter();
    doc.appendElement("profileinfo");
    doc.setAttribute("name", file.name);
    doc.enter();

    if (file.keyItems) {
        doc.appendElement("keyitems");
        doc.enter();
        for (const ProfileKeyItem& item : *file.keyItems) {
            doc.appendElement("item");
            doc.setAttribute("key_code", number(item.key_code));
            doc.setAttribute("macro_type", number(item.macro_type));
            doc.setAttribute("macro_value", number(item.macro_value));
            doc.setAttribute("macro_value2", number(item.macro_value2));
            doc.setAttribute("macro_value3", number(item.macro_value3));
            doc.setAttribute("macro_desc", item.macro_desc);
        }
        doc.leave();
    }
    if (file.lighting) {
        // The active mode goes on Lightitems itself, before entering it for the mode items.
        doc.appendElement("Lightitems");
        doc.setAttribute("lightmode", number(file.lighting->lightmode));
        doc.enter();
        for (const ProfileLightItem& item : file.lighting->items) {
            doc.appendElement("item");
            doc.setAttribute("light_mode", number(item.light_mode));
            doc.setAttribute("brightness", number(item.brightness));
            doc.setAttribute("speed", number(item.speed));
            doc.setAttribute("direction", number(item.direction));
            doc.setAttribute("colorful", number(item.colorful));
            doc.setAttribute("colorindex", number(item.colorindex));
            for (int i = 0; i < 7; ++i) doc.setAttribute(kColorNames[i], number(item.color_value[static_cast<std::size_t>(i)]));
        }
        doc.leave();
    }
    if (file.dpi) {
        doc.appendElement("Mouse_DPI");
        doc.setAttribute("dpi_flag", file.dpi->dpi_flag);
        doc.setAttribute("dpi_index", file.dpi->dpi_index);
        doc.setAttribute("dpi_count", file.dpi->dpi_count);
        doc.enter();
        // Element names count from 1 and the array from 0, so stages[2] is written as DPI3. Unset
        // stages are skipped, so the DPI numbers in a file can have gaps.
        for (int n = 1; n <= 6; ++n) {
            const std::optional<ProfileDpiStage>& stage = file.dpi->stages[static_cast<std::size_t>(n - 1)];
            if (!stage) continue;
            doc.appendElement(format("DPI%d", n));
            doc.setAttribute("value", stage->value);
            doc.setAttribute("color", stage->color);
        }
        doc.leave();
    }
    if (file.mouse) {
        doc.appendElement("Mouse");
        doc.enter();
        // Each element is named by its configuration key, in kProfileMouseKeys order; unset values
        // are left out.
        for (std::size_t i = 0; i < kProfileMouseKeys.size(); ++i) {
            if (!(*file.mouse)[i]) continue;
            doc.appendElement(kProfileMouseKeys[i]);
            doc.setAttribute("value", *(*file.mouse)[i]);
        }
        doc.leave();
    }
}

// Attribute text through wtoi; per the header, text that is not a number gives 0.
int numberAttribute(const XmlDocument& doc, std::string_view name) { return wtoi(doc.attribute(name)); }

// The walk after the root was found; the document is positioned on it.
void walk(XmlDocument& doc, bool withLighting, ProfileFile& file) {
    doc.enter();
    // When profileinfo is missing, entering fails and the parts are looked for
    // among the root's own children.
    doc.findNext("profileinfo");
    file.name = doc.attribute("name");
    doc.enter();

    // Each part is looked for once, forward from where the last search stopped, so the order here
    // must match build's. A part that is found is entered for its items and left again, so the
    // next search goes on among the parts.
    if (doc.findNext("keyitems")) {
        std::vector<ProfileKeyItem> items;
        doc.enter();
        // Items are gathered until no further item is found; an empty keyitems gives an empty
        // list, which still marks the part as present.
        while (doc.findNext("item")) {
            ProfileKeyItem item;
            item.key_code = numberAttribute(doc, "key_code");
            item.macro_type = numberAttribute(doc, "macro_type");
            item.macro_value = numberAttribute(doc, "macro_value");
            item.macro_value2 = numberAttribute(doc, "macro_value2");
            item.macro_value3 = numberAttribute(doc, "macro_value3");
            item.macro_desc = doc.attribute("macro_desc");
            items.push_back(std::move(item));
        }
        doc.leave();
        file.keyItems = std::move(items);
    }
    // Without lighting the search is not made, so the reading position stays where keyitems left
    // it.
    if (withLighting && doc.findNext("Lightitems")) {
        ProfileLighting lighting;
        lighting.lightmode = numberAttribute(doc, "lightmode");
        doc.enter();
        while (doc.findNext("item")) {
            ProfileLightItem item;
            item.light_mode = numberAttribute(doc, "light_mode");
            item.brightness = numberAttribute(doc, "brightness");
            item.speed = numberAttribute(doc, "speed");
            item.direction = numberAttribute(doc, "direction");
            item.colorful = numberAttribute(doc, "colorful");
            item.colorindex = numberAttribute(doc, "colorindex");
            for (int i = 0; i < 7; ++i) item.color_value[static_cast<std::size_t>(i)] = numberAttribute(doc, kColorNames[i]);
            lighting.items.push_back(item);
        }
        doc.leave();
        file.lighting = std::move(lighting);
    }
    if (doc.findNext("Mouse_DPI")) {
        ProfileDpi dpi;
        // The DPI attributes are kept as text, not converted to numbers.
        dpi.dpi_flag = doc.attribute("dpi_flag");
        dpi.dpi_index = doc.attribute("dpi_index");
        dpi.dpi_count = doc.attribute("dpi_count");
        doc.enter();
        // Stages are searched in the order DPI1..DPI6. Reading forward only, a stage standing
        // before one already found is not seen. A missing stage leaves its slot as nothing.
        for (int n = 1; n <= 6; ++n) {
            if (!doc.findNext(format("DPI%d", n))) continue;
            dpi.stages[static_cast<std::size_t>(n - 1)] = ProfileDpiStage{doc.attribute("value"), doc.attribute("color")};
        }
        doc.leave();
        file.dpi = std::move(dpi);
    }
    if (doc.findNext("Mouse")) {
        std::array<std::optional<std::string>, 9> values;
        doc.enter();
        // Same forward-only rule in kProfileMouseKeys order: values[i] holds the value of
        // kProfileMouseKeys[i].
        for (std::size_t i = 0; i < kProfileMouseKeys.size(); ++i)
            if (doc.findNext(kProfileMouseKeys[i])) values[i] = doc.attribute("value");
        // Set whenever Mouse exists, even if none of the nine keys was found.
        file.mouse = values;
    }
}

bool readDocument(XmlDocument& doc, bool withLighting, ProfileFile& file) {
    // Reset first so a failed parse or a missing profile root leaves file empty. Once the root is
    // found the result is true, however little walk finds.
    file = {};
    if (!doc.parse() || !doc.findNext("profile")) return false;
    walk(doc, withLighting, file);
    return true;
}

}  // namespace

std::string profileFileText(const ProfileFile& file) {
    XmlDocument doc;
    // Both writers build a fresh document the same way, so the file written matches
    // profileFileText.
    build(doc, file);
    return doc.text();
}

bool writeProfileFile(const std::string& path, const ProfileFile& file) {
    XmlDocument doc;
    build(doc, file);
    return doc.writeFile(path);
}

bool readProfileFile(const std::string& path, bool withLighting, ProfileFile& file) {
    // Reset before reading, so an unreadable file also leaves file empty.
    file = {};
    XmlDocument doc;
    if (!doc.readFile(path)) return false;
    return readDocument(doc, withLighting, file);
}

bool parseProfileFile(std::string_view text, bool withLighting, ProfileFile& file) {
    file = {};
    XmlDocument doc;
    doc.setText(text);
    return readDocument(doc, withLighting, file);
}

}  // namespace quorvik
