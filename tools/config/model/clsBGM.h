#pragma once
#include <string>
#include <vector>

#include "common/LineScanner.h"

// The user's music list as the configuration tool edits it: fifteen slots in
// tune order, each with its display text, its identifier in the file, a
// music file name (UTF-8; code page 932 on disk) and a loop flag. Read from
// the file at construction (a relative name from the data folders). SaveFile
// reads the file again and changes only the slots edited since it was read
// or last saved; lines that name no slot are kept, in their order.
class clsBGM {
public:
    struct Slot {
        std::string text;
        std::string id;
        std::string fileName;
        bool loop = false;
    };

    // Result of SaveFile when a name cannot be written: nothing is written.
    static constexpr int kUnwritableName = 4;

    enum NameCheck : int {
        kNameOk,
        kUnwritableCharacter, // a double quote, a line break or a character code page 932 lacks
        kNameTooLong,         // more than the game reads: 255 bytes in code page 932
    };
    static constexpr size_t kMaxNameBytes = CLineScanner::kMaxQuoted;

    explicit clsBGM(std::string path);

    // Whether the file can hold the name so that the game reads it back.
    static NameCheck CheckFileName(const std::string& fileName);

    int GetSize() const { return static_cast<int>(slots_.size()); }
    const std::string& GetText(int index) const;

    std::string GetFileNameByText(const std::string& text) const;
    void SetFileNameByText(const std::string& text, const std::string& fileName);
    std::string GetFileNameByID(const std::string& id) const;
    void SetFileNameByID(const std::string& id, const std::string& fileName);
    bool GetLoopModeByText(const std::string& text) const;
    void SetLoopModeByText(const std::string& text, bool loop);
    bool GetLoopModeByID(const std::string& id) const;
    void SetLoopModeByID(const std::string& id, bool loop);

    // Empties every slot, then reads the file; false when it cannot be read.
    bool LoadFile();
    // One line of the file: the first slot whose identifier starts it gets
    // the quoted name and whether LOOP follows; a line that starts with no
    // identifier is kept.
    void ReadLine(const std::string& line);
    // The file's text: every slot in order, then the kept lines; CR LF line
    // ends.
    std::string Format() const;
    // 0 written; 1-3 the failing step of replacing the file (the old file
    // stays); kUnwritableName when a name fails CheckFileName.
    int SaveFile();
    // The first slot whose name the file cannot hold, -1 when there is none.
    int FirstUnwritableSlot() const;

private:
    Slot* FindByText(const std::string& text);
    Slot* FindById(const std::string& id);
    const Slot* FindByText(const std::string& text) const;
    const Slot* FindById(const std::string& id) const;

    void MergeChangesInto(clsBGM& onDisk) const;

    std::string path_;
    std::vector<Slot> slots_;
    std::vector<Slot> asRead_;
    std::vector<std::string> keptLines_;
};
