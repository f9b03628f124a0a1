// Data files: the recogniser in front of the program's two layouts and every instrument reader,
// then the same text forced through one format (chosen from the text's length) so that every
// reader also meets text that its recogniser would have turned away.
#include <string>

#include "FuzzChecks.h"
#include "data/DataFile.h"
#include "data/DataFormat.h"

namespace {

using namespace ferinax;

void checkOutcome(const Outcome<Spectrum>& read) {
    if (!read) {
        fuzz::require(!read.message().empty(), "a failed read without a message");
        return;
    }
    const Spectrum& s = *read;
    fuzz::require(s.frequency.size() == s.re.size() && s.negIm.size() == s.re.size(),
                  "a spectrum whose columns differ in length");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::textOf(data, size));
    checkOutcome(parseDataFile(text));

    const auto& formats = dataFormats();
    const DataFormat forced = formats[size % formats.size()].format;
    checkOutcome(parseDataFile(text, forced));
    return 0;
}
