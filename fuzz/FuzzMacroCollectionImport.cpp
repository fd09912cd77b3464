// Fuzzes the macro collection import: the input becomes a collection file
// that is imported into a real settings store. Aborts unless the import added
// exactly the macros the file reader finds, in file order, each whole and
// with its settings in the page's ranges, leaving the macro already stored
// alone.
#include "MacroImportFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvik;
    fuzz::MacroImportFixture& f = fuzz::MacroImportFixture::instance();
    if (!f.writeInput(data, size)) return 0;
    std::vector<MacroFileMacro> expected;
    readMacroCollectionFile(f.file(), expected);
    f.check(importMacroCollectionFile(f.store(), f.file()), expected);
    return 0;
}
