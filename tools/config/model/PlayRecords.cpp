/*
 * Formats the records list shown by the tool from settings values. RecordLinesOf maps one settings
 * key and value to its display lines: a count or duration for record keys, then the secret's text
 * for secret keys. RecordsList puts a name and version header, and an empty line, before the lines
 * the settings gathered.
 */
#include "tools/config/model/PlayRecords.h"

#include <cmath>
#include <cstdio>

namespace {

struct SecretLine {
    SettingKey key;
    const char* text;
};

// Each secret key adds its line whenever it is read, whatever its value.
constexpr SecretLine kSecretLines[] = {
    {SET_SMILES, "シークレット１：満面の笑顔で(キー設定→にっこり)"},
    {SET_TIMEMASTER, "シークレット２：時間を司る者(全般→ゲームテンポ)"},
    {SET_EYEWITNESS, "シークレット３：目撃者(全般→温度感知)"},
    {SET_FEATHERIRON, "シークレット４：羽のように鉄のように(全般→重力)"},
    {SET_GRAPECOLORED, "シークレット５：ブドウ色のあの子(全般→あんこ)"},
    {SET_ESREVER, "シークレット６：いたんは(全般→画面表示)"},
    {SET_OUTLINE, "シークレット７：輪郭だけのあいつ(全般→ミスターフレーム)"},
    {SET_COLDMAN, "シークレット８：冷たい人！(全般→氷の息無制限)"},
    {SET_ANDBALLOON, "シークレット９：そして風船のように(全般→重力：なし)"},
};

constexpr int kFramesPerSecond = 40;

} // namespace

std::string SecToStr(int64_t seconds)
{
    std::string text;
    // Zero parts are skipped: 3661 gives "1時間1分1秒", 60 gives "1分" and 0 gives an empty text.
    const auto part = [&text](int64_t amount, const char* unit) {
        if (amount != 0)
            text += std::to_string(amount) + unit;
    };
    part(seconds / 3600, "時間");
    part(seconds % 3600 / 60, "分");
    part(seconds % 60, "秒");
    return text;
}

std::vector<std::string> RecordLinesOf(SettingKey key, int32_t value)
{
    std::vector<std::string> lines;
    switch (key) {
    case SET_BANANA:
        lines.push_back("取ったバナナの数：" + std::to_string(value));
        break;
    case SET_PLAYTIME:
        lines.push_back("プレイ時間：" + SecToStr(value));
        break;
    case SET_SLEEPTIME:
        // Frames become seconds rounded half away from zero: 100 frames is 2.5 seconds, giving
        // "3秒".
        lines.push_back("睡眠時間：" + SecToStr(std::llround(static_cast<double>(value) / kFramesPerSecond)));
        break;
    case SET_SMILES:
        lines.push_back("ステージ完全クリア回数：" + std::to_string(value));
        break;
    default:
        break;
    }
    for (const SecretLine& secret : kSecretLines) {
        // SET_SMILES is both a record and a secret, so it yields two lines.
        if (secret.key == key)
            lines.push_back(secret.text);
    }
    return lines;
}

std::vector<std::string> RecordsList(const clsSettings& settings, int major, int minor)
{
    char version[48];
    // The minor number is padded to two digits, so 1 and 5 give "1.05".
    std::snprintf(version, sizeof version, "%d.%02d", major, minor);
    std::vector<std::string> lines{"ゲーム名：ほぶんさん", std::string("バージョン：") + version, ""};
    lines.insert(lines.end(), settings.RecordLines().begin(), settings.RecordLines().end());
    return lines;
}
