// The profile file format: the exact text written, and what a reader sees of
// documents that differ from it (order, missing parts, a model without
// lighting, no root), since it reads forward only.
#include "files/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvik {
namespace {

TEST(ProfileFileTest, WritesOneElementPerLineInTheFixedOrder) {
    ProfileFile file;
    file.name = "Fast & \"light\"";
    file.keyItems = std::vector<ProfileKeyItem>{{1, 2, 4, 3, 0, "Ctrl + A"}};
    file.lighting = ProfileLighting{2, {{2, 4, 1, 0, 1, 0, {255, 65280, 16711680, 0, 1, 2, 3}}}};
    ProfileDpi dpi;
    dpi.dpi_flag = "0";
    dpi.dpi_index = "1";
    dpi.dpi_count = "";
    dpi.stages[0] = ProfileDpiStage{"400", "255"};
    file.dpi = dpi;
    std::array<std::optional<std::string>, 9> mouse;
    mouse[0] = "8";
    mouse[8] = "0";
    file.mouse = mouse;
    EXPECT_EQ(profileFileText(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<profile>\r\n"
              "<profileinfo name=\"Fast &amp; &quot;light&quot;\">\r\n"
              "<keyitems>\r\n"
              "<item key_code=\"1\" macro_type=\"2\" macro_value=\"4\" macro_value2=\"3\" macro_value3=\"0\" "
              "macro_desc=\"Ctrl + A\"/>\r\n"
              "</keyitems>\r\n"
              "<Lightitems lightmode=\"2\">\r\n"
              "<item light_mode=\"2\" brightness=\"4\" speed=\"1\" direction=\"0\" colorful=\"1\" colorindex=\"0\" "
              "color_value1=\"255\" color_value2=\"65280\" color_value3=\"16711680\" color_value4=\"0\" "
              "color_value5=\"1\" color_value6=\"2\" color_value7=\"3\"/>\r\n"
              "</Lightitems>\r\n"
              "<Mouse_DPI dpi_flag=\"0\" dpi_index=\"1\" dpi_count=\"\">\r\n"
              "<DPI1 value=\"400\" color=\"255\"/>\r\n"
              "</Mouse_DPI>\r\n"
              "<Mouse>\r\n"
              "<button_respondtime value=\"8\"/>\r\n"
              "<move_closelight value=\"0\"/>\r\n"
              "</Mouse>\r\n"
              "</profileinfo>\r\n"
              "</profile>\r\n");

    // No bindings: a self-closed keyitems; without lighting no Lightitems.
    ProfileFile bare;
    bare.keyItems.emplace();
    const std::string text = profileFileText(bare);
    EXPECT_NE(text.find("<keyitems/>\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Lightitems"), std::string::npos);

    ProfileFile back;
    ASSERT_TRUE(parseProfileFile(profileFileText(file), true, back));
    EXPECT_EQ(back.name, file.name);
    ASSERT_TRUE(back.keyItems && back.keyItems->size() == 1);
    EXPECT_EQ((*back.keyItems)[0].macro_desc, "Ctrl + A");
    ASSERT_TRUE(back.lighting);
    EXPECT_EQ(back.lighting->items[0].color_value, file.lighting->items[0].color_value);
    EXPECT_EQ(back.dpi->dpi_count, "");
    EXPECT_EQ(back.dpi->stages[0]->value, "400");
    EXPECT_FALSE(back.dpi->stages[1]);
    EXPECT_EQ(back.mouse, file.mouse);
}

TEST(ProfileFileTest, ReadingSeesThePartsOnlyInTheirOrder) {
    const auto read = [](const std::string& body, bool lighting, ProfileFile& file) {
        return parseProfileFile("<?xml version=\"1.0\"?>\r\n" + body, lighting, file);
    };
    ProfileFile file;
    // Mouse before Mouse_DPI: Mouse_DPI is read, the Mouse standing before it is not.
    ASSERT_TRUE(read("<profile><profileinfo><Mouse><report_rate value=\"2\"/></Mouse>"
                     "<Mouse_DPI dpi_flag=\"1\" dpi_index=\"0\"><DPI2 value=\"800\"/><DPI1 value=\"400\"/></Mouse_DPI>"
                     "</profileinfo></profile>",
                     true, file));
    ASSERT_TRUE(file.dpi);
    EXPECT_FALSE(file.mouse);
    EXPECT_EQ(file.dpi->dpi_flag, "1");
    EXPECT_EQ(file.dpi->dpi_count, "");  // missing attribute: empty text
    // DPI1 is looked for first: the DPI2 standing before it is not seen.
    ASSERT_TRUE(file.dpi->stages[0]);
    EXPECT_EQ(file.dpi->stages[0]->value, "400");
    EXPECT_EQ(file.dpi->stages[0]->color, "");
    EXPECT_FALSE(file.dpi->stages[1]);
    EXPECT_FALSE(file.keyItems);

    // Lightitems is looked for only for a model with lighting; when looked for
    // and found after Mouse_DPI, that Mouse_DPI is passed.
    const std::string lightsLast = "<profile><profileinfo><keyitems><item key_code=\"x\" macro_value=\"7\"/></keyitems>"
                                   "<Mouse_DPI dpi_count=\"3\"/><Lightitems lightmode=\"3\"><item light_mode=\"3\" "
                                   "brightness=\"2\"/></Lightitems><Mouse/></profileinfo></profile>";
    ASSERT_TRUE(read(lightsLast, false, file));
    EXPECT_FALSE(file.lighting);
    ASSERT_TRUE(file.dpi);
    EXPECT_EQ(file.dpi->dpi_count, "3");
    EXPECT_EQ((*file.keyItems)[0].key_code, 0);  // not a number
    EXPECT_EQ((*file.keyItems)[0].macro_value, 7);
    ASSERT_TRUE(read(lightsLast, true, file));
    ASSERT_TRUE(file.lighting);
    EXPECT_EQ(file.lighting->lightmode, 3);
    EXPECT_EQ(file.lighting->items[0].brightness, 2);
    EXPECT_FALSE(file.dpi);
    EXPECT_TRUE(file.mouse);

    // Without profileinfo the parts are looked for among the root's children.
    ASSERT_TRUE(read("<profile><keyitems/><Mouse><sleep_light value=\"3\"/></Mouse></profile>", true, file));
    EXPECT_TRUE(file.keyItems && file.keyItems->empty());
    EXPECT_EQ((*file.mouse)[6], "3");
}

TEST(ProfileFileTest, DocumentsWithoutAProfileRootAreRefused) {
    const char* const texts[] = {
        "",
        "<?xml version=\"1.0\"?>\r\n",
        "<macro><keyitems/></macro>",
        "<profiles><profile/></profiles>",  // not the root's name
        "<profile><keyitems>",                // not well-formed
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ProfileFile file;
        file.name = "left over";
        EXPECT_FALSE(parseProfileFile(text, true, file));
        EXPECT_EQ(file.name, "");
        EXPECT_FALSE(file.keyItems);
    }
    ProfileFile file;
    EXPECT_FALSE(readProfileFile("/nonexistent/folder/profile.xml", true, file));
}

}  // namespace
}  // namespace quorvik
