// The main window's page context (see MainPageContext.h).
#include "app/MainPageContext.h"

namespace quorvik {

ModelSources MainPageContext::modelSources() {
    ModelSources sources = ModelSources::current();
    sources.store = &store();
    return sources;
}

}  // namespace quorvik
