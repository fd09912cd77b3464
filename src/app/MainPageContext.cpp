// The main window's page context (see MainPageContext.h).
#include "app/MainPageContext.h"

#include "config/LanguageTexts.h"
#include "device/DeviceTask.h"
#include "ui/pages/CUIMessageBox.h"

namespace quorvik {

// Starts from ModelSources::current() and replaces only its store with the controller's, so pages
// read the model through the same store this context hands out.
ModelSources MainPageContext::modelSources() {
    ModelSources sources = ModelSources::current();
    sources.store = &store();
    return sources;
}

void MainPageContext::checkForUpdate(UpdateKind kind) {
    enqueueTask(kind == UpdateKind::Software ? kTaskSoftwareCheck : kTaskFirmwareCheck);
}

// One-button box with caption and text both taken from the language texts; its owner is 0 when no
// ownerWindow hook was given.
void MainPageContext::showNotice(int captionId, int textId) {
    showMessageBox(LangString("LAN", captionId), LangString("LAN", textId), ownerWindow(), CUIMessageBox::kOneButton);
}

}  // namespace quorvik
