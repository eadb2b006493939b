#include "sound/BGMUser.h"

#include <strings.h>

#include "data/Paths.h"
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
    const std::string& name = entry.slot.fileName;
    if (name.empty() || !Exists(name)) {
        return;
    }
    std::unique_ptr<ISoundOutput> output;
    if (IsMidiFileName(name)) {
        output = std::make_unique<CMIDIOutput>();
    } else {
        output = std::make_unique<CStreamOutput>();
    }
    if (output->Open(name.c_str()) != 0) {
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
