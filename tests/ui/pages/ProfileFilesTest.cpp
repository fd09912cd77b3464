// Profile export and import against a real settings store, started as the
// main window starts them (the pop-up's message, the file dialogs answered
// as a user would): the round trip into the same profile, the name taken
// from the file's title, bindings replaced, lighting only where the model and
// the profile have it, and files that change nothing.
#include "PagesFixture.h"

#include "base/FileIo.h"
#include "files/ProfileFile.h"
#include "store/SettingsStore.h"
#include "ui/pages/ProfileFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorvik {
namespace {

// Stands in for the main window with fixed answers: a connected device, no window handle and
// current profile 1. It records each queued task and the last button title so tests can check what
// an import or export changed.
class FileHost : public ProfileHost {
public:
    // The same singleton the fixture opens in SetUp, so the code under test and the assertions
    // read one database.
    SettingsStore& store() override { return SettingsStore::instance(); }
    // Import writes into this profile, and export takes everything except the bindings from it.
    int currentProfile() override { return current; }
    void setCurrentProfile(int profile) override { current = profile; }
    void enqueueTask(int code) override { tasks.push_back(code); }
    bool deviceConnected() override { return true; }
    DUI::HWND mainWindow() override { return 0; }
    void setProfileButtonTitle(const std::string& text) override { title = text; }
    DUI::Rect profileButtonScreenRect() override { return {}; }
    int resetPerformanceDefaults(bool) override { return 0; }  // no profile is created here
    bool modelHasLighting() override { return lighting; }

    // Profile 1 is the one SetUp fills with bindings, lights and values.
    int current = 1;
    // Switched per test to cover both a model with lighting and one without.
    bool lighting = true;
    // Stays empty unless an import succeeds, which queues one write.
    std::vector<int> tasks;
    // Any value other than this sentinel shows that the title was set.
    std::string title = "untouched";
};

// What a profile holds that a profile file carries.
struct Snapshot {
    // Read from the store, so after an import it is the name taken from the file's title.
    std::string name;
    std::vector<KeyBinding> bindings;
    std::vector<LightRecord> lights;
    int activeLight = 0;
    // Holds one entry for every key in fileKeys(). A key the store could not read maps to an empty
    // string.
    std::map<std::string, std::string> values;
};

// Builds, once, the config keys a profile file carries, in a fixed order: the three DPI keys at
// indexes 0-2, then value and rgb for groups 0 to 5 at indexes 3-14 (group0_value is 3,
// group2_value is 7), then kProfileMouseKeys. SetUp stores 100 + index under each key, so an
// expected value can be worked out from a key's position.
const std::vector<std::string>& fileKeys() {
    // The lambda runs on the first call only, and later calls return the same vector.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"dpi_flag", "dpi_index", "dpi_count"};
        for (int n = 0; n < 6; ++n) {
            k.push_back("dpi_group" + std::to_string(n) + "_value");
            k.push_back("dpi_group" + std::to_string(n) + "_rgb");
        }
        for (const char* key : kProfileMouseKeys) k.push_back(key);
        return k;
    }();
    return keys;
}

// Each test starts from a store with two profiles, where only profile 1 has bindings, lights and
// values.
class ProfileFilesTest : public test::PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        // The database folder must exist under the user folder before the store is opened there.
        ASSERT_TRUE(createFolderPath(m_root + "/user/db"));
        // Each ASSERT_GT below needs addProfile to return a positive id. The rest of the fixture
        // uses ids 1 and 2 for these profiles.
        ASSERT_TRUE(store().openForModel(m_root + "/user/", "files"));
        for (const char* name : {"Profile 1", "Profile 2"})
            ASSERT_GT(store().addProfile(ProfileRecord{0, name, "", 0, 0}), 0);
        // Profile 1: two bindings, two lighting modes (mode 2 active), its values.
        bind(1, 0, 2, 4, 3, "Shift+ Ctrl + A");
        bind(1, 3, 3, 2, 0, "Play");
        // Two lighting records with different modes; the values each one gets are derived from its
        // mode in addLight.
        addLight(1, 1);
        addLight(1, 2);
        // Mode 2 is made active, so a round trip that lost the active mode would fall back
        // visibly.
        ASSERT_TRUE(store().setActiveLight(1, 2));
        // Each key gets a distinct value (100, 101, ...), so a value written under the wrong key
        // would show up in the comparisons.
        for (std::size_t i = 0; i < fileKeys().size(); ++i)
            ASSERT_TRUE(store().setConfigValue(1, fileKeys()[i], std::to_string(100 + i)));
    }
    // Closes the singleton store before the base fixture tears down, so the next test opens its
    // own store.
    void TearDown() override {
        store().close();
        PagesFixture::TearDown();
    }
    static SettingsStore& store() { return SettingsStore::instance(); }

    // The layout fields are given non-default values (key + 1 and "9" + key) so the round trip can
    // show that the file does not carry them. macro_value3 is fixed at 7 so it is non-zero in
    // every binding.
    void bind(int profile, int key, int type, int value, int value2, const std::string& desc) {
        KeyBinding b;
        b.profile = profile;
        b.key_code = key;
        b.layout_value = key + 1;
        b.layout_desc = "9" + std::to_string(key);
        b.macro_type = type;
        b.macro_value = value;
        b.macro_value2 = value2;
        b.macro_value3 = 7;
        b.macro_desc = desc;
        ASSERT_GT(store().storeKeyBinding(b), 0);
    }
    // Most fields follow from the mode, so two lights differ: mode 2 gets brightness 2, speed 2,
    // color_value1 0x1FE and reserved 282. The constant colour, function and reserved fields make
    // the round trip compare values that are not zero.
    void addLight(int profile, int mode) {
        LightRecord r;
        r.profile = profile;
        r.name = "mode" + std::to_string(mode);
        r.mode = mode;
        r.brightness = mode;
        r.speed = 4 - mode;
        r.direction = 1;
        r.colorful = 1;
        r.colorindex = 2;
        r.color_value1 = 0x0000FF * mode;
        r.color_value7 = 0xABCDEF;
        r.config_func = 0x813;
        r.reserved = 280 + mode;
        ASSERT_GT(store().addLight(r), 0);
    }
    // The return values of the store reads are ignored. A failed read leaves the field at its
    // default, and the comparison then fails instead of the helper.
    Snapshot snapshot(int profile) {
        Snapshot s;
        store().getProfileName(profile, s.name);
        store().listKeyBindings(profile, s.bindings);
        store().listLights(profile, s.lights);
        s.activeLight = store().getActiveLightMode(profile);
        for (const std::string& key : fileKeys()) store().getConfigValue(profile, key, s.values[key]);
        return s;
    }
    std::string path(const std::string& name) { return m_root + "/" + name; }
    // Uses EXPECT because the helper returns a value, which ASSERT does not allow. The path is
    // returned even if the write failed.
    std::string writeText(const std::string& name, const std::string& text) {
        EXPECT_TRUE(writeFileAtomically(path(name), text));
        return path(name);
    }
    // Imports `text` as a file named `name`, as the open dialog hands it over.
    ProfileImport import(const std::string& name, const std::string& text) {
        // The title is passed separately from the path, as the dialog passes it. Test 229 shows
        // that the profile name comes from this title, not from the file.
        return importProfileFile(host, writeText(name, text), name);
    }

    FileHost host;
};

TEST_F(ProfileFilesTest, ExportThenImportIntoTheSameProfileKeepsWhatTheFileCarries) {
    const Snapshot before = snapshot(1);
    // Queues the answer for the next file dialog, so the export's save dialog returns this path as
    // if the user had picked it.
    backend.answerFileDialog(path("Evening.xml"));
    // Goes through the same entry point as the pop-up's message. The last argument is the profile
    // to export.
    onProfileDialogMessage(host, kProfileExport, 1);
    ASSERT_TRUE(fileExists(path("Evening.xml")));

    // The profile changes after the export: every binding, light and value.
    ASSERT_TRUE(store().deleteProfileBindings(1));
    bind(1, 5, 1, 2, 0, "other");
    LightRecord changed;
    // Light mode 2 of profile 1 is changed in two fields. color_value4 was 0 before, so the import
    // must reset it to 0.
    ASSERT_TRUE(store().getLight(1, 2, changed));
    changed.brightness = 0;
    changed.color_value4 = 0x111111;
    ASSERT_TRUE(store().updateLight(2, changed));
    ASSERT_TRUE(store().setActiveLight(1, 1));
    for (const std::string& key : fileKeys()) ASSERT_TRUE(store().setConfigValue(1, key, "1"));

    backend.answerFileDialog(path("Evening.xml"));
    // Import shows an open dialog, which gets the queued path. The profile it writes to comes from
    // host.current, which is 1.
    onProfileDialogMessage(host, kProfileImport, 0);
    const Snapshot after = snapshot(1);
    // The name comes from "Evening.xml" with its last four characters removed. The exported file
    // itself held "Profile 1".
    EXPECT_EQ(after.name, "Evening");
    EXPECT_EQ(host.title, "Evening");
    // Bindings are compared index by index, so the store must list them in the same order after
    // the import.
    ASSERT_EQ(after.bindings.size(), before.bindings.size());
    for (std::size_t i = 0; i < before.bindings.size(); ++i) {
        const KeyBinding& a = after.bindings[i];
        const KeyBinding& b = before.bindings[i];
        EXPECT_EQ(std::tie(a.key_code, a.macro_type, a.macro_value, a.macro_value2, a.macro_value3, a.macro_desc),
                  std::tie(b.key_code, b.macro_type, b.macro_value, b.macro_value2, b.macro_value3, b.macro_desc));
        // The place in the description is not in the file.
        EXPECT_EQ(a.layout_value, 0);
        EXPECT_EQ(a.layout_desc, "");
    }
    // Both lights are compared in full, including color_value4 and brightness, which were changed
    // after the export.
    ASSERT_EQ(after.lights.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const LightRecord& a = after.lights[i];
        const LightRecord& b = before.lights[i];
        EXPECT_EQ(std::tie(a.mode, a.name, a.brightness, a.speed, a.direction, a.colorful, a.colorindex, a.color_value1,
                           a.color_value4, a.color_value7, a.config_func, a.reserved),
                  std::tie(b.mode, b.name, b.brightness, b.speed, b.direction, b.colorful, b.colorindex, b.color_value1,
                           b.color_value4, b.color_value7, b.config_func, b.reserved));
    }
    EXPECT_EQ(after.activeLight, 2);
    EXPECT_EQ(after.values, before.values);
    // The export queued nothing, so this one entry comes from the import.
    EXPECT_EQ(host.tasks, std::vector<int>{kWriteProfileTask});

    // The dialogs the user saw.
    const std::vector<DUI::FileDialogRequest> dialogs = backend.fileDialogLog();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].save);
    // The save dialog asks before it overwrites a file, and the open dialog's flag is not checked.
    EXPECT_TRUE(dialogs[0].overwritePrompt);
    EXPECT_EQ(dialogs[0].filterName, "Profile (*.xml)");
    EXPECT_FALSE(dialogs[1].save);
    EXPECT_EQ(dialogs[1].filterName, "MouseKey (*.xml)");
    for (const DUI::FileDialogRequest& d : dialogs) {
        EXPECT_EQ(d.pattern, "*.xml");
        EXPECT_EQ(d.defaultExtension, "*.*");
    }
}

// profileFileOf builds the file contents without a dialog, so each part can be checked on its own.
TEST_F(ProfileFilesTest, ExportTakesTheBindingsOfTheProfileAskedForAndTheRestFromTheCurrentOne) {
    // Profile 2 gets one binding, while profile 1 keeps its two. The file must hold exactly this
    // one.
    bind(2, 4, 5, 1, 0, "DPI +");
    host.lighting = false;
    // Asked for profile 2 while profile 1 is current. The name, DPI values and mouse values still
    // come from profile 1.
    const ProfileFile file = profileFileOf(host, 2);
    EXPECT_EQ(file.name, "Profile 1");
    ASSERT_TRUE(file.keyItems);
    ASSERT_EQ(file.keyItems->size(), 1u);
    EXPECT_EQ((*file.keyItems)[0].macro_desc, "DPI +");
    EXPECT_FALSE(file.lighting);  // a model without lighting
    // 100 is the value SetUp stored under dpi_flag, the key at index 0 of profile 1.
    EXPECT_EQ(file.dpi->dpi_flag, "100");
    // Mouse entry 8 is expected to hold the value of the last file key, which is 100 plus that
    // key's index.
    EXPECT_EQ(*(*file.mouse)[8], std::to_string(100 + fileKeys().size() - 1));

    // A model with lighting writes Lightitems even for a profile without records.
    host.lighting = true;
    // Profile 2 has no lighting records, so the lighting part holds lightmode 0 and no items.
    host.current = 2;
    const ProfileFile unlit = profileFileOf(host, 2);
    ASSERT_TRUE(unlit.lighting);
    EXPECT_EQ(unlit.lighting->lightmode, 0);
    EXPECT_TRUE(unlit.lighting->items.empty());
    // A profile without bindings writes a self-closed keyitems.
    host.current = 1;
    backend.answerFileDialog(path("empty.xml"));
    // The bindings are removed after the dialog answer is queued. The order does not matter,
    // because the dialog only opens inside exportProfile.
    store().deleteProfileBindings(1);
    ASSERT_TRUE(exportProfile(host, 1));
    // The file's lines end in CRLF, and an empty keyitems element is written self-closed.
    EXPECT_NE(readWholeFile(path("empty.xml"))->find("<keyitems/>\r\n"), std::string::npos);
    // The path is used as chosen: no extension is added.
    backend.answerFileDialog(path("plain"));
    ASSERT_TRUE(exportProfile(host, 1));
    EXPECT_TRUE(fileExists(path("plain")));
    // Neither export queued a write; only an import does that.
    EXPECT_TRUE(host.tasks.empty());
}

// Each row imports into profile 1. The expected name is the title with its last four characters
// removed, counted in characters, and a title of four characters or fewer gives an empty name.
TEST_F(ProfileFilesTest, TheNameIsTheFileTitleWithoutItsLastFourCharacters) {
    const struct {
        const char* title;
        const char* name;
    } rows[] = {
        {"Gaming.xml", "Gaming"},
        {"配置文件.xml", "配置文件"},  // counted in characters, not bytes
        {"game.profile", "game.pro"},
        {"a.xm", ""},
        {"ab", ""},
    };
    // The name attribute in the file is never used. Every row expects the name made from the
    // title.
    const std::string text = "<profile><profileinfo name=\"ignored\"/></profile>";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_EQ(import(row.title, text), ProfileImport::Imported);
        // Starts as "?" so that a name the store never wrote cannot pass as the expected one.
        std::string name = "?";
        store().getProfileName(1, name);
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(host.title, row.name);
    }
}

// An import replaces every binding of the current profile with the file's items, even when the
// file has no keyitems. It never touches other profiles.
TEST_F(ProfileFilesTest, TheFileBindingsReplaceAllOfTheProfiles) {
    // No keyitems at all: every binding goes, the other profile keeps its own.
    bind(2, 1, 1, 2, 0, "kept");
    // The file has profileinfo but no keyitems, which still counts as a readable file.
    ASSERT_EQ(import("none.xml", "<profile><profileinfo/></profile>"), ProfileImport::Imported);
    EXPECT_TRUE(snapshot(1).bindings.empty());
    EXPECT_EQ(snapshot(2).bindings.size(), 1u);

    // Two items for one button: the later decides; values both 0 store nothing.
    ASSERT_EQ(import("twice.xml",
                     "<profile><profileinfo><keyitems>"
                     "<item key_code=\"2\" macro_type=\"3\" macro_value=\"1\" macro_desc=\"first\"/>"
                     "<item key_code=\"2\" macro_type=\"3\" macro_value=\"5\" macro_value3=\"9\" macro_desc=\"second\"/>"
                     "<item key_code=\"4\" macro_type=\"1\" macro_value=\"2\"/>"
                     "<item key_code=\"4\" macro_type=\"1\" macro_value=\"0\" macro_value2=\"0\"/>"
                     "<item key_code=\"6\" macro_type=\"1\"/>"
                     "</keyitems></profileinfo></profile>"),
              ProfileImport::Imported);
    // Key 2's later item replaces its earlier one. Key 4's later item has macro_value and
    // macro_value2 both 0 and removes the binding. Key 6 has no values, which read as 0, so it is
    // skipped. One binding is left.
    const std::vector<KeyBinding> bindings = snapshot(1).bindings;
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].key_code, 2);
    EXPECT_EQ(bindings[0].macro_value, 5);
    EXPECT_EQ(bindings[0].macro_value3, 9);
    EXPECT_EQ(bindings[0].macro_desc, "second");
}

// Lighting is imported only when the model has lighting. Then only file items whose light_mode
// matches a mode the profile already has are used.
TEST_F(ProfileFilesTest, LightingIsImportedOnlyIntoModesTheProfileHasOfAModelWithLighting) {
    const std::string text = "<profile><profileinfo><Lightitems lightmode=\"1\">"
                             "<item light_mode=\"1\" brightness=\"0\" speed=\"3\" color_value2=\"66\"/>"
                             "<item light_mode=\"5\" brightness=\"2\"/>"
                             "</Lightitems></profileinfo></profile>";
    // With a model without lighting, the same file must leave the active mode (2) and every light
    // unchanged.
    host.lighting = false;
    const Snapshot before = snapshot(1);
    // The title gives the name "a.xml", but this test only checks the lighting.
    ASSERT_EQ(import("a.xml.xml", text), ProfileImport::Imported);
    Snapshot after = snapshot(1);
    EXPECT_EQ(after.activeLight, 2);
    // lights[0] is mode 1, the first record added in SetUp.
    EXPECT_EQ(after.lights[0].brightness, before.lights[0].brightness);

    host.lighting = true;
    ASSERT_EQ(import("a.xml.xml", text), ProfileImport::Imported);
    after = snapshot(1);
    // The file's lightmode attribute becomes the active mode.
    EXPECT_EQ(after.activeLight, 1);
    ASSERT_EQ(after.lights.size(), 2u);  // mode 5 is not the profile's: skipped
    EXPECT_EQ(after.lights[0].brightness, 0);
    EXPECT_EQ(after.lights[0].speed, 3);
    // The item replaces the record's stored values even for attributes it leaves out: color_value1
    // was 0xFF and becomes 0.
    EXPECT_EQ(after.lights[0].color_value1, 0);  // missing attributes read as 0
    EXPECT_EQ(after.lights[0].color_value2, 66);
    EXPECT_EQ(after.lights[0].name, "mode1");    // not in the file: kept
    EXPECT_EQ(after.lights[0].config_func, 0x813);
}

// DPI and mouse values are stored as the text read, with no range or format check. A DPI level
// element overwrites only its own group.
TEST_F(ProfileFilesTest, ValuesAreStoredAsReadAndAMissingCountAsEmpty) {
    ASSERT_EQ(import("v.xml",
                     "<profile><profileinfo><Mouse><sleep_light value=\"x9\"/></Mouse>"
                     "<Mouse_DPI dpi_flag=\"1\" dpi_index=\"-3\"><DPI3 value=\"99999\" color=\"#12\"/></Mouse_DPI>"
                     "</profileinfo></profile>"),
              ProfileImport::Imported);
    const Snapshot after = snapshot(1);
    EXPECT_EQ(after.values.at("dpi_flag"), "1");
    // A negative index is stored unchanged.
    EXPECT_EQ(after.values.at("dpi_index"), "-3");
    EXPECT_EQ(after.values.at("dpi_count"), "");
    // The DPI3 element fills group 2, because elements count from 1 and groups from 0.
    EXPECT_EQ(after.values.at("dpi_group2_value"), "99999");
    EXPECT_EQ(after.values.at("dpi_group2_rgb"), "#12");
    // 103 is SetUp's value for index 3, the first group key.
    EXPECT_EQ(after.values.at("dpi_group0_value"), "103");  // DPI1 missing: kept
    // The Mouse element stood before Mouse_DPI: not imported.
    EXPECT_EQ(after.values.at("sleep_light"), std::to_string(100 + 3 + 12 + 6));
}

// Each failure path returns before anything is written. Cancelled and missing files both report
// Cancelled, and files that cannot be parsed as a profile report Unreadable.
TEST_F(ProfileFilesTest, CancelledMissingOrRootlessFilesChangeNothing) {
    const Snapshot before = snapshot(1);
    backend.answerFileDialog(std::nullopt);
    EXPECT_EQ(importProfile(host), ProfileImport::Cancelled);
    // A file that does not exist counts as cancelled, not unreadable.
    backend.answerFileDialog(path("not-there.xml"));
    EXPECT_EQ(importProfile(host), ProfileImport::Cancelled);
    // None of the four texts is a complete document with a profile root.
    for (const char* text : {"<macro><keyitems/></macro>", "<profile><profileinfo>", "", "\xFF\xFE<"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(import("bad.xml", text), ProfileImport::Unreadable);
    }
    backend.answerFileDialog(std::nullopt);
    // A cancelled save dialog makes exportProfile return false.
    EXPECT_FALSE(exportProfile(host, 1));
    const Snapshot after = snapshot(1);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.bindings.size(), before.bindings.size());
    EXPECT_EQ(after.values, before.values);
    EXPECT_EQ(host.title, "untouched");
    EXPECT_TRUE(host.tasks.empty());
}

}  // namespace
}  // namespace quorvik
