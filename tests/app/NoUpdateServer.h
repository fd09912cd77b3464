// The window and controller tests never ask the real update server: no
// software base, no firmware base, a temp folder of the test's own.
#pragma once

#include "update/UpdateFlow.h"

#include <cstdlib>
#include <string>

namespace quorvik::test {

inline UpdateSources noUpdateServer() {
    UpdateSources sources;
    sources.localVersion = "1.0.0";
    const char* tmp = std::getenv("TMPDIR");
    sources.tempFolder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvik-test-updates";
    sources.firmwareBase = std::string();
    return sources;
}

}  // namespace quorvik::test
