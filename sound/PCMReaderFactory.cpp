/*
 * Tries each reader kind in a fixed order and returns the first one that opens the file, logging
 * the name when none does.
 */
#include "sound/PCMReaderFactory.h"

#include "data/ErrorLog.h"
#include "sound/AcmToPcm.h"
#include "sound/PcmDirectShow.h"
#include "sound/RawWave.h"

namespace {

// Builds a fresh Reader and keeps it only if Open succeeds; a reader that fails to open is
// destroyed here.
template <typename Reader>
std::unique_ptr<IPCMReader> TryReader(const std::string& name) {
    auto reader = std::make_unique<Reader>();
    return reader->Open(name) ? std::move(reader) : nullptr;
}

} // namespace

std::unique_ptr<IPCMReader> CPCMReaderFactory::CreateReader(const std::string& name) {
    // The first reader to open the file wins, so a file that several kinds accept goes to the
    // earliest one in this list.
    for (auto tryReader : {&TryReader<RawWave>, &TryReader<PcmDirectShow>, &TryReader<AcmToPcm>}) {
        if (std::unique_ptr<IPCMReader> reader = tryReader(name)) {
            return reader;
        }
    }
    ErrorLog("CPCMReaderFactory::CreateReader Openできない-%s", name.c_str());
    return nullptr;
}
