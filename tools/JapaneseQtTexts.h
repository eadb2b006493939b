#pragma once
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Qt's own texts (the buttons of message boxes, the file dialogs) in
// Japanese, like every text of the tools. Without the translation files
// they stay in English.
inline void InstallJapaneseQtTexts(QApplication& app) {
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
