#include "sound/BGMUser.h"

#include <strings.h>

#include "data/DataFolders.h"
#include "sound/MIDIOutput.h"
#include "sound/StreamOutput.h"

bool IsMidiFileName(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    const size_t folder = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (folder != std::string::npos && folder > dot)) {
        return false;
    }
    return strcasecmp(fileName.c_str() + dot + 1, "mid") == 0;
}

CBGMUser::CBGMUser(std::string listFile) : listFile_(std::move(listFile)) {}
CBGMUser::~CBGMUser() = default;

const char* CBGMUser::GetName() const { return "CBGMUser"; }

bool CBGMUser::Init() {
    CBgmList::ReadEntries(listFile_, [this](const CBgmList::Entry& entry) { Assign(entry); });
    return true;
}

// A line naming no file, a file that is not there or one that will not load
// leaves the slot as it was.
void CBGMUser::Assign(const CBgmList::Entry& entry) {
    // Every kind of music is opened by the one path the name resolves to.
    const std::string path = FindGivenFile(entry.slot.fileName);
    if (path.empty()) {
        return;
    }
    std::unique_ptr<ISoundOutput> output;
    if (IsMidiFileName(path)) {
        output = std::make_unique<CMIDIOutput>();
    } else {
        output = std::make_unique<CStreamOutput>();
    }
    if (output->Open(path.c_str()) != 0) {
        return;
    }
    output->SetLoopPlayMode(entry.slot.loop);
    slots_[entry.tune] = std::move(output);
}

ISoundOutput* CBGMUser::GetSlot(int tune) const {
    return tune > BGM_NONE && tune < BGM_TUNE_COUNT ? slots_[tune].get() : nullptr;
}

void CBGMUser::StartTune(int tune) {
    if (ISoundOutput* output = GetSlot(tune)) {
        output->Play();
    }
}

void CBGMUser::StopTune() {
    if (ISoundOutput* output = GetSlot(GetTune())) {
        output->Stop();
    }
}
