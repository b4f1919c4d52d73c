/*
 * Parses the text table that lies beside the help file into a map from context number to topic,
 * and looks single contexts up in it. The table is read afresh on each call, so nothing is cached
 * between lookups.
 */
#include "shell/HelpTopics.h"

#include "toolkit/HelpContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

QMap<DWORD, QString> ReadHelpContexts(const QString& helpFile, QStringList* errors)
{
    QMap<DWORD, QString> table;
    if (helpFile.isEmpty())
        return table;
    QFile file(QFileInfo(helpFile).dir().filePath(QStringLiteral("contexts.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        ++lineNumber;
        QString line = in.readLine();
        // The cut comes before the split, at the first "#" anywhere in the line, so a topic in
        // this table cannot carry an "#anchor".
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line.truncate(hash);
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        bool ok = false;
        DWORD context = 0;
        QString topic;
        if (fields.size() == 3 && fields[0] == QLatin1String("dialog")) {
            const uint templateId = fields[1].toUInt(&ok);
            context = DialogHelpContext(templateId);
            ok = ok && templateId != 0;
            topic = fields[2];
        } else if (fields.size() == 2) {
            context = fields[0].toUInt(&ok);
            topic = fields[1];
        }
        // Catches a wrong number of fields, a number that does not parse, and context 0.
        if (!ok || context == 0) {
            if (errors)
                errors->append(QStringLiteral("line %1: %2").arg(lineNumber).arg(line.trimmed()));
            continue;
        }
        // A context listed twice keeps the topic of its later line.
        table.insert(context, topic);
    }
    return table;
}

QString HelpTopicForContext(const QString& helpFile, DWORD context)
{
    return ReadHelpContexts(helpFile).value(context);
}
