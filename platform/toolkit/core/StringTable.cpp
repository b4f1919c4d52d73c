/*
 * Fills the id-to-text map from table lines and looks texts up in it. Each line passes a chain of
 * checks, and the first failure becomes its message; lines that fail none are inserted. Repeated
 * parse() calls add to the same map, so duplicates are caught across files too.
 */
#include "toolkit/core/StringTable.h"

#include "toolkit/core/ResourceText.h"

void CStringTable::parse(const QString& content, const QString& source, QStringList* errors)
{
    for (const CResourceText::Line& line : CResourceText::lines(content)) {
        QStringView rest;
        const QStringView idWord = CResourceText::word(line.content, &rest);
        unsigned id = 0;
        QString text, problem;
        // The order matters: the duplicate test needs a valid id, and decode() writes its own
        // message into problem, which is why its branch is empty.
        if (!CResourceText::parseId(idWord, &id))
            problem = QStringLiteral("'%1' is not a string id").arg(idWord);
        else if (rest.isEmpty())
            problem = QStringLiteral("string %1 has no text (write \"\" for an empty one)").arg(id);
        else if (!CResourceText::decode(rest, &text, &problem))
            ;
        else if (m_texts.contains(id))
            problem = QStringLiteral("string %1 is defined twice").arg(id);
        if (!problem.isEmpty()) {
            if (errors)
                errors->append(CResourceText::error(source, line.number, problem));
            continue;
        }
        // Reached with a new id only, so the first definition stands.
        m_texts.insert(id, text);
    }
}

bool CStringTable::lookup(unsigned id, QString* text) const
{
    const auto it = m_texts.constFind(id);
    if (it == m_texts.cend())
        return false;
    *text = *it;
    return true;
}
