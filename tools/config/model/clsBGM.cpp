/*
 * Keeps the music list as a vector of slots built from the sound module's slot table, fills their
 * file names and loop flags from the file line by line, and writes them back as quoted names with
 * an optional LOOP word. Slots are found by display text or by identifier through one linear
 * search; a lookup that finds nothing reads as empty text or false, and a setter then does
 * nothing. Loading keeps a copy of the slots as read. Saving refuses any name CheckFileName
 * rejects, loads the file afresh into a second object, copies over only the slots that differ from
 * that copy, and writes the merged text.
 */
#include "tools/config/model/clsBGM.h"

#include <algorithm>

#include "data/TextCodec.h"
#include "common/FileReplace.h"
#include "data/Paths.h"
#include "sound/BgmSlots.h"
#include "tools/config/model/TextFileLines.h"
#include "tools/config/model/clsLineParser.h"

namespace {

// Returned by reference when an index or a lookup misses, so it must outlive every caller; a
// namespace-scope constant does.
const std::string kNoText;

// Serves both const and non-const vectors: the return type follows slots.front(), so a const
// vector yields a const pointer. field is a pointer to a Slot member compared with == against
// wanted; the first equal slot wins, nullptr when none is equal.
template <class Slots, class Field>
auto FindSlot(Slots& slots, Field field, const std::string& wanted) -> decltype(&slots.front())
{
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot.*field == wanted; });
    return found == slots.end() ? nullptr : &*found;
}

} // namespace

clsBGM::NameCheck clsBGM::CheckFileName(const std::string& fileName)
{
    // A name is writable only if converting to code page 932 and back gives the same UTF-8, which
    // catches characters that code page lacks; the explicit length 4 keeps the NUL byte among the
    // searched characters.
    const std::string onDisk = Utf8ToCp932(fileName);
    if (Cp932ToUtf8(onDisk) != fileName ||
        onDisk.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string_view::npos)
        return kUnwritableCharacter;
    // The game's reader skips a longer name.
    return CLineScanner::CanQuote(onDisk) ? kNameOk : kNameTooLong;
}

clsBGM::clsBGM(std::string path) : path_(std::move(path))
{
    // One slot per tune in tune order, so every clsBGM has the same slot count and order;
    // MergeChangesInto pairs slots of two objects by index and relies on this.
    for (int tune = BGM_TITLE; tune < BGM_TUNE_COUNT; ++tune)
        slots_.push_back({GetBgmSlotInfo(tune).text, GetBgmSlotInfo(tune).identifier, "", false});
    // The read result is not kept: a file that cannot be read leaves every slot empty, and asRead_
    // matches that.
    LoadFile();
}

const std::string& clsBGM::GetText(int index) const
{
    // Any index outside 0..GetSize()-1, negative ones included, gets the shared empty string.
    return index >= 0 && index < GetSize() ? slots_[index].text : kNoText;
}

clsBGM::Slot* clsBGM::FindByText(const std::string& text) { return FindSlot(slots_, &Slot::text, text); }
clsBGM::Slot* clsBGM::FindById(const std::string& id) { return FindSlot(slots_, &Slot::id, id); }
const clsBGM::Slot* clsBGM::FindByText(const std::string& text) const { return FindSlot(slots_, &Slot::text, text); }
const clsBGM::Slot* clsBGM::FindById(const std::string& id) const { return FindSlot(slots_, &Slot::id, id); }

std::string clsBGM::GetFileNameByText(const std::string& text) const
{
    const Slot* slot = FindByText(text);
    return slot ? slot->fileName : kNoText;
}

void clsBGM::SetFileNameByText(const std::string& text, const std::string& fileName)
{
    if (Slot* slot = FindByText(text))
        slot->fileName = fileName;
}

std::string clsBGM::GetFileNameByID(const std::string& id) const
{
    const Slot* slot = FindById(id);
    return slot ? slot->fileName : kNoText;
}

void clsBGM::SetFileNameByID(const std::string& id, const std::string& fileName)
{
    if (Slot* slot = FindById(id))
        slot->fileName = fileName;
}

bool clsBGM::GetLoopModeByText(const std::string& text) const
{
    const Slot* slot = FindByText(text);
    return slot && slot->loop;
}

void clsBGM::SetLoopModeByText(const std::string& text, bool loop)
{
    if (Slot* slot = FindByText(text))
        slot->loop = loop;
}

bool clsBGM::GetLoopModeByID(const std::string& id) const
{
    const Slot* slot = FindById(id);
    return slot && slot->loop;
}

void clsBGM::SetLoopModeByID(const std::string& id, bool loop)
{
    if (Slot* slot = FindById(id))
        slot->loop = loop;
}

bool clsBGM::LoadFile()
{
    // Cleared first so a slot the file no longer names does not keep a value from an earlier load.
    for (Slot& slot : slots_) {
        slot.fileName.clear();
        slot.loop = false;
    }
    keptLines_.clear();
    const bool read = ReadTextFileLines(path_, [this](const std::string& line) { ReadLine(line); });
    // Taken after reading, so the loaded values themselves never count as edits in
    // MergeChangesInto.
    asRead_ = slots_;
    return read;
}

void clsBGM::ReadLine(const std::string& line)
{
    clsLineParser parser;
    parser.SetLine(line);
    // A failed IsMatch only skips separators, so the one parser can be tried against each slot in
    // turn; the match is a case-insensitive prefix test.
    for (Slot& slot : slots_) {
        if (!parser.IsMatch(slot.id))
            continue;
        std::string fileName;
        // A name that is not properly quoted leaves the slot as it was, as in the game.
        if (parser.GetStr(fileName) == 0) {
            slot.fileName = Cp932ToUtf8(fileName);
            // Checked right after the closing quote: any other word there leaves loop false.
            slot.loop = parser.IsMatch("LOOP");
        }
        // Once an identifier matches, the line is consumed even when GetStr failed, so it is not
        // kept; a later line for the same identifier overwrites the earlier one.
        return;
    }
    keptLines_.push_back(line);
}

std::string clsBGM::Format() const
{
    std::string text;
    for (const Slot& slot : slots_)
        text += slot.id + " \"" + Utf8ToCp932(slot.fileName) + "\"" + (slot.loop ? " LOOP" : "") + "\r\n";
    for (const std::string& line : keptLines_)
        text += line + "\r\n";
    return text;
}

int clsBGM::FirstUnwritableSlot() const
{
    // Searched in slot order, so the lowest failing index is returned.
    for (int index = 0; index < GetSize(); ++index) {
        if (CheckFileName(slots_[index].fileName) != kNameOk)
            return index;
    }
    return -1;
}

void clsBGM::MergeChangesInto(clsBGM& onDisk) const
{
    // Only slots that differ from the as-read copy replace the fresh object's slots; untouched
    // slots keep whatever the file holds now.
    for (size_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        if (slot.fileName != asRead_[index].fileName || slot.loop != asRead_[index].loop)
            onDisk.slots_[index] = slot;
    }
}

int clsBGM::SaveFile()
{
    // Checked before any file is read or written, so a refused name leaves the file as it was.
    if (FirstUnwritableSlot() >= 0)
        return kUnwritableName;
    // Constructing re-reads the file, so its current values and kept lines are what the unedited
    // slots and trailing lines are written from.
    clsBGM onDisk(path_);
    MergeChangesInto(onDisk);
    const int result = ReplaceFileContents(ResolvePath(path_), onDisk.Format());
    // The baseline moves only on success, so after a failed write the edits still count as changes
    // on the next save.
    if (result == 0)
        asRead_ = slots_;
    return result;
}
