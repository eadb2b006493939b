#pragma once
#include <array>
#include <memory>
#include <string>

#include "sound/BGMBase.h"
#include "sound/BgmList.h"
#include "sound/BgmSlots.h"

class ISoundOutput;

// The user's own music: for each tune slot the file BGM.dat names, a MIDI
// file played as MIDI and anything else streamed. Slots without a usable
// file stay silent.
class CBGMUser : public CBGMBase {
public:
    explicit CBGMUser(std::string listFile = CBgmList::kDefaultFileName);
    ~CBGMUser() override;

    void StartTune(int tune) override;
    void StopTune() override;
    const char* GetName() const override;
    // Reads the music list; always usable.
    bool Init() override;

    // The tune object of a slot, null when the slot is silent.
    ISoundOutput* GetSlot(int tune) const;

private:
    void Assign(const CBgmList::Entry& entry);

    std::string listFile_;
    std::array<std::unique_ptr<ISoundOutput>, BGM_TUNE_COUNT> slots_;
};

// Whether a music file is played as MIDI: its extension is "mid" in any case.
bool IsMidiFileName(const std::string& fileName);
