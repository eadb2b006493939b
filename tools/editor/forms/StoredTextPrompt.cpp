/*
 * Loops over AskText. An answer equal to the offered text ends it; otherwise the store result
 * becomes a message. An empty message ends it; otherwise the message is shown and the refused
 * answer is offered again.
 */
#include "tools/editor/forms/StoredTextPrompt.h"

#include "tools/editor/forms/FormsHost.h"

void AskStoredText(FormsHost& host, const QString& prompt, const QString& title, const QString& current, bool multiLine,
                   size_t maxBytes, const std::function<TextResult(const QString&)>& store) {
    QString offered = current;
    for (;;) {
        const QString answer = host.AskText(prompt, title, offered, multiLine);
        if (answer == offered) return;
        const std::string message = TextResultMessage(store(answer), maxBytes, answer.toStdString());
        if (message.empty()) return;
        host.ShowMessage(message);
        offered = answer;
    }
}
