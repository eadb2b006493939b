/*
 * Holds one Slot per tune number and moves them between lines, files and callers. ParseEntry turns
 * one line into a tune and slot, and ReadEntries hands each parsed line of a file to a callback,
 * which Load uses to fill slots_. Format and Save write the slots back with names converted to
 * code page 932, and Set refuses names that would not come back unchanged.
 */
#include "sound/BgmList.h"

#include "data/DataFile.h"
#include "data/TextCodec.h"
#include "common/LineScanner.h"

namespace {
// Get returns this for tunes out of range, so callers always receive a reference to an empty,
// non-looping slot.
const CBgmList::Slot kEmptySlot;
}

std::optional<CBgmList::Entry> CBgmList::ParseEntry(const std::string& line) {
    CLineScanner scanner(line.c_str());
    // Slot order decides: a word that merely begins with an identifier
    // counts as that identifier.
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune) {
        if (!scanner.Match(GetBgmSlotInfo(tune).identifier)) {
            continue;
        }
        std::string fileName;
        // A slot word with no quoted name after it drops the whole line rather than silencing the
        // slot.
        if (scanner.GetQuoted(fileName) != 0) {
            return std::nullopt;
        }
        // LOOP is only looked for after the quoted name; anything else there reads as no loop.
        return Entry{tune, Slot{Cp932ToUtf8(fileName), scanner.Match("LOOP")}};
    }
    return std::nullopt;
}

int CBgmList::ReadEntries(const std::string& name, const std::function<void(const Entry&)>& onEntry) {
    CDataFile file;
    const int result = file.Read(name);
    if (result != 0) {
        return result;
    }
    std::string line;
    while (file.ReadLine(line) == 0) {
        if (const std::optional<Entry> entry = ParseEntry(line)) {
            onEntry(*entry);
        }
    }
    return 0;
}

int CBgmList::Load(const std::string& name) {
    // Cleared before reading, so a failed read leaves every slot empty and slots the file omits
    // stay silent.
    for (Slot& slot : slots_) {
        slot = Slot{};
    }
    return ReadEntries(name, [this](const Entry& entry) { slots_[entry.tune] = entry.slot; });
}

void CBgmList::ParseLine(const std::string& line) {
    if (const std::optional<Entry> entry = ParseEntry(line)) {
        slots_[entry->tune] = entry->slot;
    }
}

std::string CBgmList::Format() const {
    std::string text;
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune) {
        text += GetBgmSlotInfo(tune).identifier;
        text += " \"" + Utf8ToCp932(slots_[tune].fileName) + "\"";
        text += slots_[tune].loop ? " LOOP\r\n" : "\r\n";
    }
    return text;
}

int CBgmList::Save(const std::string& name) const {
    const std::string text = Format();
    CDataFile file;
    return file.Write(name, text.data(), static_cast<uint32_t>(text.size()));
}

const CBgmList::Slot& CBgmList::Get(int tune) const { return IsTune(tune) ? slots_[tune] : kEmptySlot; }

bool CBgmList::Set(int tune, const std::string& fileName, bool loop) {
    const std::string onDisk = Utf8ToCp932(fileName);
    const bool writable = CLineScanner::CanQuote(onDisk) && Cp932ToUtf8(onDisk) == fileName;
    if (!IsTune(tune) || !writable) {
        return false;
    }
    slots_[tune] = Slot{fileName, loop};
    return true;
}
