/*
 * Converts header entries between their edited form (UTF-8 text or an int) and the chunk bytes,
 * with text stored in code page 932. It also turns refused texts into the messages the prompt
 * shows. MakeHeaderEntries fixes the six entries with their keys, ranges and byte limits.
 */
#include "tools/editor/model/HeaderEntry.h"

#include "data/ChunkFile.h"
#include "data/TextCodec.h"

std::vector<uint8_t> HeaderEntry::Bytes() const {
    switch (type) {
    case Type::kText: {
        const std::string stored = Utf8ToCp932(text);
        return {stored.begin(), stored.end()};
    }
    case Type::kByte:
        return {static_cast<uint8_t>(number)};
    case Type::kInt16:
        // Two bytes, low byte first: 999 becomes 0xE7, 0x03.
        return {static_cast<uint8_t>(number & 0xFF), static_cast<uint8_t>((number >> 8) & 0xFF)};
    }
    return {};
}

void HeaderEntry::Load(const uint8_t* data, uint32_t size) {
    switch (type) {
    case Type::kText:
        text = Cp932ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
        break;
    case Type::kByte:
        if (size >= 1) number = data[0];
        break;
    case Type::kInt16:
        // A shorter chunk keeps the value the entry already has. The two bytes are read as a
        // signed 16-bit value, so 0xFF, 0xFF loads as -1.
        if (size >= 2) number = static_cast<int16_t>(data[0] | data[1] << 8);
        break;
    }
}

TextResult CheckStoredText(const std::string& utf8, size_t maxBytes) {
    // The character check comes first, so a text that is both too long and unstorable reports the
    // character.
    if (!FirstCharacterNotInCp932(utf8).empty()) return TextResult::kNotCp932;
    if (Utf8ToCp932(utf8).size() > maxBytes) return TextResult::kTooLong;
    return TextResult::kStored;
}

std::string StoredTextForm(const std::string& utf8) { return Cp932ToUtf8(Utf8ToCp932(utf8)); }

std::string TextResultMessage(TextResult result, size_t maxBytes, const std::string& utf8) {
    switch (result) {
    case TextResult::kNotCp932:
        return "「" + FirstCharacterNotInCp932(utf8) +
               "」はステージファイルに保存できません。シフトJISで書ける文字だけを使ってください。";
    case TextResult::kTooLong:
        // The full-width count is half the byte limit, rounded down: a limit of 255 bytes gives
        // 127.
        return "長すぎます。" + std::to_string(maxBytes) + "バイト(全角" + std::to_string(maxBytes / 2) +
               "文字)までにしてください。";
    default:
        return {};
    }
}

std::vector<HeaderEntry> MakeHeaderEntries() {
    using T = HeaderEntry::Type;
    std::vector<HeaderEntry> entries = {
        {MakeChunkKey("TITL"), "TITL", "ステージファイル名", "ステージセレクトで表示される名前です。", T::kText, 0, 0, 0, 255, {}, 0},
        {MakeChunkKey("AUTH"), "AUTH", "ステージ作者", "ステージを作った人、つまりあなたの名前です。", T::kText, 0, 0, 0, 256, {}, 0},
        {MakeChunkKey("DESC"), "DESC", "説明", "ステージの説明です。今のところ使われていません。", T::kText, 0, 0, 0, 256, {}, 0},
        {MakeChunkKey("ENDM"), "ENDM", "エンディング", "エンディングメッセージです。今のところ使われていません。", T::kText, 0, 0, 0, 255, {}, 0},
        {MakeChunkKey("REST"), "REST", "残り人数", "この回数やられるとゲームオーバーです。", T::kByte, 4, 1, 100, 0, {}, 0},
        {MakeChunkKey("PNLT"), "PNLT", "ペナルティ", "ゲームオーバー後にコンティニューするために消費されるアイテムの数です。", T::kInt16, 100, 10, 999, 0, {}, 0},
    };
    // The initialiser lists fill the fields in declaration order (key, keyText, name, description,
    // type, defaultValue, min, max, maxBytes, text, number). Reset then sets each number to its
    // default, for example REST to 4 within 1..100.
    for (HeaderEntry& entry : entries) entry.Reset();
    return entries;
}
