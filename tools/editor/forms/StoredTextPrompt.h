#pragma once
#include <QString>

#include <functional>

#include "tools/editor/model/HeaderEntry.h"

class FormsHost;

// Asks for a text the collection stores until it takes the answer or the
// user gives up (cancels, or confirms the same text again). A refused text
// is named in a message and offered again to be corrected.
void AskStoredText(FormsHost& host, const QString& prompt, const QString& title, const QString& current, bool multiLine,
                   size_t maxBytes, const std::function<TextResult(const QString&)>& store);
