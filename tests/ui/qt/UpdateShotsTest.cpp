// Pictures of the update pop-ups as they show during an update, in English
// and Chinese: the download of a program update and the firmware update's
// steps, with their texts and bars where the progress has them.
#include "DialogShotFixture.h"

#include "ui/pages/UpdateProcessDlg.h"
#include "ui/pages/UpdateTipDlg.h"
#include "ui/toolkit/MProgress.h"

#include <QTimer>

namespace DUI::test {
namespace {

class UpdateShotsTest : public DialogShotFixture {};

TEST_F(UpdateShotsTest, DownloadAndFirmwarePopups) {
    const struct {
        int language;
        const char* suffix;
        const char* downloading;  // the start of the download text
    } languages[] = {{1033, "", "Downloading files: 40%"}, {2052, "_zh", "下载文件中: 40%"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.suffix);
        quorvik::setCurrentLanguageId(l.language);

        quorvik::UpdateProcessDlg download;
        QSize shot;
        int bar = -1;
        QTimer::singleShot(50, [&] {
            download.setProgress(40);
            if (auto* progress = download.GetControlAs<MProgress>(quorvik::UpdateProcessDlg::kProgressId))
                bar = progress->GetProgress();
            shot = shoot("UpdateProcessDlg", QStringLiteral("dialog_update_download%1.png").arg(l.suffix));
            download.EndModal(IDOK);
        });
        download.run(0);
        download.DestroyWindow();
        EXPECT_EQ(shot, QSize(360, 100));
        EXPECT_EQ(bar, 40);
        EXPECT_EQ(download.text(), l.downloading);

        quorvik::UpdateTipDlg firmware;
        std::string step;
        QTimer::singleShot(50, [&] {
            firmware.setProgress(quorvik::LangString("LAN", 592), 63);
            step = firmware.stepText();
            shot = shoot("UpdateTipDlg", QStringLiteral("dialog_update_firmware%1.png").arg(l.suffix));
            firmware.EndModal(IDOK);
        });
        firmware.run(0);
        firmware.DestroyWindow();
        EXPECT_EQ(shot, QSize(391, 130));
        EXPECT_EQ(step, quorvik::LangString("LAN", 592) + ": 63%");
    }
}

}  // namespace
}  // namespace DUI::test
