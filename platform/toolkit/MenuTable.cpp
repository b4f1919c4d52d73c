/*
 * Turns the text tables of menus, toolbars and accelerators into maps keyed by resource id. load
 * hands each file it can read to parse, which walks the lines through one Parser; the maps grow
 * from file to file, so an id taken by an earlier file counts as a duplicate. The block readers
 * share the Parser's position in the lines and leave it past their "end", on the line that opens a
 * new block, or at the end of the file. Lookups then read the maps, and accelerators also gathers
 * the shortcuts found in menu texts.
 */
#include "toolkit/MenuTable.h"

#include "toolkit/core/ResourceText.h"

#include <QDir>

namespace {

// A cursor over the lines of one file. A method that meets a fault reports it through error and
// answers false, so the caller can skip the line or block and read on.
class Parser
{
public:
    Parser(const QString& content, const QString& source, QStringList* errors)
        : m_lines(CResourceText::lines(content)), m_source(source), m_errors(errors)
    {
    }

    bool atEnd() const { return m_next >= m_lines.size(); }
    // The next line split into its keyword and the rest.
    const CResourceText::Line& take(QStringView* keyword, QStringView* rest)
    {
        // Needs atEnd() to be false. The reference outlives this call because m_lines is not
        // changed after construction.
        const CResourceText::Line& line = m_lines[m_next++];
        *keyword = CResourceText::word(line.content, rest);
        return line;
    }
    // Undoes one take, so the same line is read again by whoever calls take next.
    void putBack() { --m_next; }

    void error(int line, const QString& message)
    {
        if (m_errors)
            m_errors->append(CResourceText::error(m_source, line, message));
    }

    bool id(int line, QStringView word, UINT* id, const char* what)
    {
        if (CResourceText::parseId(word, id))
            return true;
        error(line, QStringLiteral("'%1' is not a %2 id").arg(word).arg(QLatin1String(what)));
        return false;
    }

    bool text(int line, QStringView field, QString* text)
    {
        // An empty field is an error as well, so an item or popup without a text is not accepted.
        QString problem;
        if (field.isEmpty())
            problem = QStringLiteral("text missing");
        else if (CResourceText::decode(field, text, &problem))
            return true;
        error(line, problem);
        return false;
    }

    static bool isBlockStart(QStringView keyword)
    {
        return keyword == u"menu" || keyword == u"toolbar" || keyword == u"accelerators";
    }

    // Reads entries up to the block's "end". False when the block is not closed (a new block
    // starts or the file ends); the caller then drops it.
    template <class Entry>
    bool block(int startLine, Entry entry)
    {
        // entry handles one line and answers true to go on, even after a line it skipped as
        // faulty. It answers false when a nested block was left open; that block has already
        // reported the fault, so no second error is added here.
        while (!atEnd()) {
            QStringView keyword, rest;
            const CResourceText::Line& line = take(&keyword, &rest);
            if (keyword == u"end")
                return true;
            if (isBlockStart(keyword)) {
                // parse must see this line again to open the new block. If a popup lacks its "end"
                // and "toolbar 171" follows, the popup and the menu around it are dropped, but
                // toolbar 171 is still read.
                putBack();
                break;
            }
            if (!entry(line, keyword, rest))
                return false;
        }
        error(startLine, QStringLiteral("block has no \"end\""));
        return false;
    }

    bool menuItems(int startLine, QList<CMenuTable::MenuItem>* items)
    {
        return block(startLine, [&](const CResourceText::Line& line, QStringView keyword, QStringView rest) {
            CMenuTable::MenuItem item;
            if (keyword == u"separator") {
                item.kind = CMenuTable::MenuItem::Separator;
            } else if (keyword == u"item") {
                QStringView textField;
                const QStringView idWord = CResourceText::word(rest, &textField);
                // The id is checked first and || stops at the first fault, so a bad line gives one
                // error and is left out of the menu.
                if (!id(line.number, idWord, &item.id, "command") || !text(line.number, textField, &item.text))
                    return true;
            } else if (keyword == u"popup") {
                item.kind = CMenuTable::MenuItem::Popup;
                if (!text(line.number, rest, &item.text)) {
                    // The popup is dropped, but its lines must still be consumed. Otherwise its
                    // items would land in the surrounding menu and its "end" would close that menu
                    // too early.
                    QList<CMenuTable::MenuItem> dropped;
                    return menuItems(line.number, &dropped);
                }
                // An unclosed popup fails the whole menu, level by level, because the lines that
                // follow no longer belong to a known level.
                if (!menuItems(line.number, &item.items))
                    return false;
            } else {
                error(line.number, QStringLiteral("'%1' does not belong in a menu").arg(keyword));
                return true;
            }
            items->append(item);
            return true;
        });
    }

    bool toolBar(int startLine, CMenuTable::ToolBar* bar)
    {
        return block(startLine, [&](const CResourceText::Line& line, QStringView keyword, QStringView rest) {
            CMenuTable::ToolBarButton button;
            if (keyword == u"separator") {
                button.kind = CMenuTable::ToolBarButton::Separator;
            } else if (keyword == u"button" || keyword == u"control") {
                button.kind =
                    keyword == u"button" ? CMenuTable::ToolBarButton::Command : CMenuTable::ToolBarButton::Control;
                if (!id(line.number, rest, &button.id, "command"))
                    return true;
            } else if (keyword == u"bitmap") {
                // The result is ignored on purpose: a bad text is reported, and the toolbar is
                // kept with its buttons.
                text(line.number, rest, &bar->bitmap);
                return true;
            } else if (keyword == u"icons") {
                text(line.number, rest, &bar->icons);
                return true;
            } else {
                error(line.number, QStringLiteral("'%1' does not belong in a toolbar").arg(keyword));
                return true;
            }
            bar->buttons.append(button);
            return true;
        });
    }

    bool accelerators(int startLine, QList<CMenuTable::Accelerator>* keys)
    {
        return block(startLine, [&](const CResourceText::Line& line, QStringView keyword, QStringView rest) {
            if (keyword != u"key") {
                error(line.number, QStringLiteral("'%1' does not belong in an accelerator table").arg(keyword));
                return true;
            }
            QStringView keyText;
            CMenuTable::Accelerator a;
            if (!id(line.number, CResourceText::word(rest, &keyText), &a.id, "command"))
                return true;
            // The added tab lets key lines follow the same rules as menu texts: "Escape" is passed
            // as "\tEscape" and comes back as the Escape key.
            a.key = CMenuTable::shortcutOfText(QLatin1Char('\t') + keyText.trimmed().toString());
            if (a.key.isEmpty()) {
                error(line.number, QStringLiteral("'%1' is not a key").arg(keyText));
                return true;
            }
            keys->append(a);
            return true;
        });
    }

private:
    QList<CResourceText::Line> m_lines;
    // Index of the line that take returns next. Nested block calls advance the same index.
    qsizetype m_next = 0;
    QString m_source;
    // Not owned; when null, messages are dropped and parsing goes on the same way.
    QStringList* m_errors;
};

void collectMenuKeys(const QList<CMenuTable::MenuItem>& items, QList<CMenuTable::Accelerator>* keys)
{
    // Walks depth first, so keys come out in the order the items are written. That order decides
    // which command keeps a key given twice.
    for (const CMenuTable::MenuItem& item : items) {
        if (item.kind == CMenuTable::MenuItem::Popup)
            collectMenuKeys(item.items, keys);
        else if (item.kind == CMenuTable::MenuItem::Command)
            if (QKeySequence key = CMenuTable::shortcutOfText(item.text); !key.isEmpty())
                keys->append({item.id, key});
    }
}

} // namespace

void CMenuTable::parse(const QString& content, const QString& source, QStringList* errors)
{
    Parser p(content, source, errors);
    while (!p.atEnd()) {
        QStringView keyword, rest;
        const CResourceText::Line& line = p.take(&keyword, &rest);
        const int number = line.number;
        // Outside a block each stray line is reported and skipped on its own, until a line opens a
        // table.
        if (!Parser::isBlockStart(keyword)) {
            p.error(number,
                    keyword == u"end"
                        ? QStringLiteral("\"end\" without a block")
                        : QStringLiteral("'%1' is not a table kind (menu, toolbar, accelerators)").arg(keyword));
            continue;
        }
        UINT id = 0;
        // A bad id does not stop the reading: the block is still parsed, so its lines are not
        // reported as unknown tables, and keep then discards the result.
        const bool idOk = p.id(number, rest, &id, "resource");
        auto keep = [&](auto& map, auto&& value) {
            if (!idOk)
                return;
            // The first definition stays. The maps belong to the table and not to this call, so
            // this also catches an id repeated in another file.
            if (map.contains(id))
                p.error(number, QStringLiteral("%1 %2 is defined twice").arg(keyword).arg(id));
            else
                map.insert(id, value);
        };
        if (keyword == u"menu") {
            QList<MenuItem> items;
            if (p.menuItems(number, &items))
                keep(m_menus, items);
        } else if (keyword == u"toolbar") {
            ToolBar bar;
            if (p.toolBar(number, &bar))
                keep(m_toolBars, bar);
        } else {
            QList<Accelerator> keys;
            if (p.accelerators(number, &keys))
                keep(m_accelerators, keys);
        }
    }
}

CMenuTable CMenuTable::load(HINSTANCE module, QStringList* errors)
{
    CMenuTable table;
    // Without a module the table is empty and nothing is reported.
    if (!module)
        return table;
    for (const QString& file : module->files(QStringLiteral("menus*.txt"))) {
        QString content;
        // An unreadable file costs only its own tables; the loop goes on with the others.
        if (module->readFile(file, &content))
            table.parse(content, QDir(module->folder()).filePath(file), errors);
        else if (errors)
            errors->append(QStringLiteral("%1: cannot be read").arg(QDir(module->folder()).filePath(file)));
    }
    return table;
}

const QList<CMenuTable::MenuItem>* CMenuTable::menu(UINT id) const
{
    // The result points into the map, so it must not be used after the table is changed or
    // destroyed.
    const auto it = m_menus.constFind(id);
    return it == m_menus.cend() ? nullptr : &*it;
}

const CMenuTable::ToolBar* CMenuTable::toolBar(UINT id) const
{
    const auto it = m_toolBars.constFind(id);
    return it == m_toolBars.cend() ? nullptr : &*it;
}

QList<CMenuTable::Accelerator> CMenuTable::accelerators(UINT id, QStringList* errors) const
{
    // The accelerators block comes first and the menu shortcuts after it, so the block wins a
    // conflict. An id without a block starts with an empty list.
    QList<Accelerator> all = m_accelerators.value(id);
    if (const auto* items = menu(id))
        collectMenuKeys(*items, &all);
    QList<Accelerator> out;
    for (const Accelerator& a : all) {
        // The same key for the same command is merged silently. If the block gives Ctrl+N to 57600
        // and a menu text gives it to 57601, 57600 keeps the key and the clash is reported.
        const auto same = std::find_if(out.cbegin(), out.cend(), [&](const Accelerator& b) { return b.key == a.key; });
        if (same == out.cend())
            out.append(a);
        else if (same->id != a.id && errors)
            errors->append(QStringLiteral("accelerators %1: %2 is given to commands %3 and %4")
                               .arg(id)
                               .arg(a.key.toString(QKeySequence::PortableText))
                               .arg(same->id)
                               .arg(a.id));
    }
    return out;
}

QKeySequence CMenuTable::shortcutOfText(const QString& menuText)
{
    // In "&New\tCtrl+N" the tab is at index 4, so the keys are read from index 5 on: "Ctrl+N".
    const qsizetype tab = menuText.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    const QString keys = menuText.mid(tab + 1).trimmed();
    const QKeySequence seq = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (seq.isEmpty())
        return {};
    // A text that only looks like keys ("Shift+Drag") has an unknown key in it.
    for (int i = 0; i < seq.count(); ++i)
        if (seq[i].key() == Qt::Key_unknown || seq[i].key() == 0)
            return {};
    return seq;
}
