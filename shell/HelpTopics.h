#pragma once
// The topics of the program's help file. The help file (gHelpFile) is a Qt help collection in the
// Help folder beside the program; beside it lies the table of help contexts (contexts.txt), which
// maps each help context the program sends (a window's context, or a dialog's, see HelpContext.h)
// to the topic that describes it. Topics are named by their file below the help file's root
// ("topics/faq.html").
#include "toolkit/core/WinTypes.h"

#include <QMap>
#include <QString>

// The topics the Help menu opens.
inline constexpr const char* kHelpContentsTopic = "topics/index.html";
inline constexpr const char* kHelpQuickStartTopic = "topics/quickstart.html";
inline constexpr const char* kHelpFaqTopic = "topics/faq.html";

// The table of help contexts beside helpFile (its folder's contexts.txt): context -> topic. Each
// line is "<context> <topic>", or "dialog <template id> <topic>" for a dialog's context; "#" starts
// a comment. Empty when the table cannot be read; a malformed line is skipped and, with errors,
// named there.
QMap<DWORD, QString> ReadHelpContexts(const QString& helpFile, QStringList* errors = nullptr);

// The topic of context in the table beside helpFile; empty when the table has none.
QString HelpTopicForContext(const QString& helpFile, DWORD context);
