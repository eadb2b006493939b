#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sound/BgmSlots.h"

// The user's music list (BGM.dat): for each tune slot a music file and
// whether it repeats. One line per slot, CR LF line ends, names in code page
// 932 on disk and UTF-8 in memory:
//   IDENTIFIER "file name"[ LOOP]
// Read by the user BGM player and read and written by the configuration tool.
class CBgmList {
public:
    static constexpr const char* kDefaultFileName = "BGM.dat";

    struct Slot {
        std::string fileName; // empty: the slot is silent
        bool loop = false;
    };
    struct Entry {
        int tune = 0;
        Slot slot;
    };

    // What one line assigns; nothing for a line that names no slot or whose
    // name is unreadable.
    static std::optional<Entry> ParseEntry(const std::string& line);
    // Hands over each line's entry in file order (a relative name is taken
    // from the base folder). 0 read; otherwise the file reader's result.
    static int ReadEntries(const std::string& name, const std::function<void(const Entry&)>& onEntry);

    // Replaces every slot with the file's contents (a relative name is taken
    // from the base folder). 0 read; otherwise the file reader's result, and
    // every slot is empty.
    int Load(const std::string& name = kDefaultFileName);
    // One line; lines that name no slot or whose name is unreadable change
    // nothing, and a later line for a slot replaces an earlier one.
    void ParseLine(const std::string& line);
    // All fifteen slots in slot order, empty names included.
    std::string Format() const;
    // The file writer's result: 0 written, 1-3 the failing step.
    int Save(const std::string& name = kDefaultFileName) const;

    // Tunes outside 1-15 read as an empty slot.
    const Slot& Get(int tune) const;
    // False (nothing changed) for a tune outside 1-15 or a name that the
    // file cannot hold: a double quote, a line break, a character code page
    // 932 lacks, or more than 255 bytes in that code page.
    bool Set(int tune, const std::string& fileName, bool loop);

private:
    static bool IsTune(int tune) { return tune > BGM_NONE && tune < BGM_TUNE_COUNT; }

    Slot slots_[BGM_TUNE_COUNT];
};
