// Fuzzes the single-macro import: the input becomes a macro file that is
// imported into a real settings store. Aborts unless the import added exactly
// the macro the file reader finds (none for a refused file), whole and with
// its settings in the page's ranges, leaving the macro already stored alone.
#include "MacroImportFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvik;
    fuzz::MacroImportFixture& f = fuzz::MacroImportFixture::instance();
    if (!f.writeInput(data, size)) return 0;
    std::vector<MacroFileMacro> expected(1);
    if (!readSingleMacroFile(f.file(), expected[0])) expected.clear();
    f.check(importSingleMacroFile(f.store(), f.file()), expected);
    return 0;
}
