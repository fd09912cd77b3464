// Macro files (see MacroFile.h), built and walked with XmlDocument.
#include "files/MacroFile.h"

#include "base/Text.h"
#include "files/XmlDocument.h"

namespace quorvik {
namespace {

// Every built document starts from this declaration, followed by CRLF; the elements are appended
// after it.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string number(int value) { return format("%d", value); }

int numberAttribute(const XmlDocument& doc, std::string_view name) { return wtoi(doc.attribute(name)); }

// The five settings attributes on the current element, in file order.
void setMacroAttributes(XmlDocument& doc, const MacroFileMacro& macro) {
    // appendElement leaves the new element current, so these attributes land on it in this order.
    doc.setAttribute("macro_name", macro.macro_name);
    doc.setAttribute("macro_type", number(macro.macro_type));
    doc.setAttribute("play_times", number(macro.play_times));
    doc.setAttribute("delay_type", number(macro.delay_type));
    doc.setAttribute("delay_time", number(macro.delay_time));
}

void readMacroAttributes(const XmlDocument& doc, MacroFileMacro& macro) {
    macro.macro_name = doc.attribute("macro_name");
    macro.macro_type = numberAttribute(doc, "macro_type");
    macro.play_times = numberAttribute(doc, "play_times");
    macro.delay_type = numberAttribute(doc, "delay_type");
    macro.delay_time = numberAttribute(doc, "delay_time");
}

// One `item` per step at the current level (the caller has entered the list).
void appendSteps(XmlDocument& doc, const std::vector<MacroFileStep>& steps) {
    // Steps become sibling elements at the current level, each made current in turn by
    // appendElement and then given its five attributes.
    for (const MacroFileStep& step : steps) {
        doc.appendElement("item");
        doc.setAttribute("desc", step.desc);
        doc.setAttribute("index", number(step.index));
        doc.setAttribute("type", number(step.type));
        doc.setAttribute("value", number(step.value));
        doc.setAttribute("timestamp", number(step.timestamp));
    }
}

// Every `item` of the list element the document stands on; leaves the
// document on that element again.
std::vector<MacroFileStep> readSteps(XmlDocument& doc) {
    std::vector<MacroFileStep> steps;
    // The walk goes down into the list element's children, and leave returns to the list element
    // itself. The caller's next findNext then continues among the list's siblings, not inside it.
    doc.enter();
    while (doc.findNext("item")) {
        MacroFileStep step;
        step.desc = doc.attribute("desc");
        step.index = numberAttribute(doc, "index");
        step.type = numberAttribute(doc, "type");
        step.value = numberAttribute(doc, "value");
        step.timestamp = numberAttribute(doc, "timestamp");
        steps.push_back(std::move(step));
    }
    doc.leave();
    return steps;
}

// The layout is a macro root holding macroinfo, with the settings, and then macroitems, with one
// item per step. The enter and leave calls come in pairs so the document ends back at the root
// level.
void buildSingle(XmlDocument& doc, const MacroFileMacro& macro) {
    doc.setText(kDeclaration);
    doc.appendElement("macro");
    doc.enter();
    doc.appendElement("macroinfo");
    setMacroAttributes(doc, macro);
    doc.appendElement("macroitems");
    doc.enter();
    appendSteps(doc, macro.steps);
    doc.leave();
    doc.leave();
}

// The layout is a macro root with one macro_item per macro, each holding the settings and a
// record_item with the steps.
void buildCollection(XmlDocument& doc, const std::vector<MacroFileMacro>& macros) {
    doc.setText(kDeclaration);
    doc.appendElement("macro");
    doc.enter();
    for (const MacroFileMacro& macro : macros) {
        doc.appendElement("macro_item");
        setMacroAttributes(doc, macro);
        // A macro without steps gets no record_item and no enter, so the enter and leave pairs
        // stay balanced.
        if (macro.steps.empty()) continue;
        doc.enter();
        doc.appendElement("record_item");
        doc.enter();
        appendSteps(doc, macro.steps);
        doc.leave();
        doc.leave();
    }
    doc.leave();
}

// The document is parsed; false unless it is well-formed with a `macro` root,
// on which it then stands.
bool findRoot(XmlDocument& doc) { return doc.parse() && doc.findNext("macro"); }

bool walkSingle(XmlDocument& doc, MacroFileMacro& macro) {
    // The macro is reset first so a failed parse leaves no values from an earlier call.
    macro = {};
    // Only a malformed text or a missing macro root fails. A missing macroinfo or macroitems still
    // returns true with empty fields.
    if (!findRoot(doc)) return false;
    doc.enter();
    // Without macroinfo there is no current element: the attributes read
    // empty and macroitems is looked for from the first child on.
    doc.findNext("macroinfo");
    readMacroAttributes(doc, macro);
    // Without macroitems the steps stay empty.
    if (doc.findNext("macroitems")) macro.steps = readSteps(doc);
    return true;
}

bool walkCollection(XmlDocument& doc, std::vector<MacroFileMacro>& macros) {
    macros.clear();
    if (!findRoot(doc)) return false;
    doc.enter();
    // Each macro_item is entered and then left, so the next findNext looks among its siblings.
    while (doc.findNext("macro_item")) {
        MacroFileMacro macro;
        readMacroAttributes(doc, macro);
        doc.enter();
        // A macro_item without record_item, as the builder writes for an empty macro, reads back
        // with no steps.
        if (doc.findNext("record_item")) macro.steps = readSteps(doc);
        doc.leave();
        macros.push_back(std::move(macro));
    }
    // A root with no macro_item still succeeds, with an empty list.
    return true;
}

}  // namespace

std::string singleMacroFileText(const MacroFileMacro& macro) {
    XmlDocument doc;
    buildSingle(doc, macro);
    return doc.text();
}

bool writeSingleMacroFile(const std::string& path, const MacroFileMacro& macro) {
    XmlDocument doc;
    buildSingle(doc, macro);
    return doc.writeFile(path);
}

bool readSingleMacroFile(const std::string& path, MacroFileMacro& macro) {
    // Cleared before reading, so a file that cannot be read leaves an empty macro; walkSingle,
    // which would also reset it, never runs then.
    macro = {};
    XmlDocument doc;
    return doc.readFile(path) && walkSingle(doc, macro);
}

// The text is set and then parsed by walkSingle, the same way readFile's contents are.
bool parseSingleMacroFile(std::string_view text, MacroFileMacro& macro) {
    XmlDocument doc;
    doc.setText(text);
    return walkSingle(doc, macro);
}

std::string macroCollectionFileText(const std::vector<MacroFileMacro>& macros) {
    XmlDocument doc;
    buildCollection(doc, macros);
    return doc.text();
}

bool writeMacroCollectionFile(const std::string& path, const std::vector<MacroFileMacro>& macros) {
    XmlDocument doc;
    buildCollection(doc, macros);
    return doc.writeFile(path);
}

bool readMacroCollectionFile(const std::string& path, std::vector<MacroFileMacro>& macros) {
    // Cleared before reading, for the same reason as the single-macro read.
    macros.clear();
    XmlDocument doc;
    return doc.readFile(path) && walkCollection(doc, macros);
}

bool parseMacroCollectionFile(std::string_view text, std::vector<MacroFileMacro>& macros) {
    XmlDocument doc;
    doc.setText(text);
    return walkCollection(doc, macros);
}

}  // namespace quorvik
