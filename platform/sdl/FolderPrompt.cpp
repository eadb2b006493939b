/*
 * Shows an OK/Cancel error box and opens the desktop folder chooser only after OK. The chosen path
 * is written through the out pointer. Every refusal or failure comes back as Cancelled and leaves
 * the string untouched.
 */
#include "platform/sdl/FolderPrompt.h"

#include <SDL.h>

#include "platform/DesktopDialog.h"

namespace {

bool AskOkCancel(const FolderPromptTexts& texts)
{
    enum { kCancel = 0, kOk = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOk, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "キャンセル"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR, nullptr, texts.caption.c_str(), texts.message.c_str(),
                                    SDL_arraysize(buttons), buttons, nullptr};
    int pressed = kCancel;
    // A box that cannot be shown, or any answer but OK, counts as Cancel.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == kOk;
}

} // namespace

FolderChoice ChooseFolder(const std::string& title, std::string* folder)
{
    const std::optional<std::string> chosen = CDesktopDialog().ChooseFolder(title);
    if (!chosen)
        return FolderChoice::Cancelled;
    *folder = *chosen;
    return FolderChoice::Chosen;
}

FolderChoice PromptForFolder(const FolderPromptTexts& texts, std::string* folder)
{
    if (!AskOkCancel(texts))
        return FolderChoice::Cancelled;
    return ChooseFolder(texts.chooserTitle, folder);
}
