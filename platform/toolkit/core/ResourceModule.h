#pragma once
// A module's resources: the string table and the other tables (menus, toolbars, accelerators) of
// one deliverable or library. The tables are text files in the module's folder, compiled into the
// library as a Qt resource (":/BVDialog/strings.txt" ...) or, for tests, a folder on disk. They are
// read on first use and kept; switching modules (ResourceHandle.h) costs nothing.
//
// The string table is every file "strings*.txt" of the folder taken together (so that parts of a
// program can keep their texts apart); an id in two of them is an error.
#include "toolkit/core/StringTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CResourceModule;
// The handle of a module: what the current-module switch stores.
using HINSTANCE = CResourceModule*;

class CResourceModule
{
public:
    // name: the module's name ("BVDialog"); folder: ":/BVDialog" or a folder on disk. init runs
    // once before the first read (it registers the library's compiled-in resources).
    CResourceModule(QString name, QString folder, std::function<void()> init = {});
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    const QString& name() const { return m_name; }
    const QString& folder() const { return m_folder; }

    const CStringTable& strings() const;
    bool loadString(unsigned id, QString* text) const { return strings().lookup(id, text); }

    // The content of a table file of the folder; false when it does not exist or cannot be read.
    bool readFile(const QString& fileName, QString* content) const;
    // The full path of a file of the folder ("icons/148.svg"); empty when there is none.
    QString filePath(const QString& fileName) const;
    // The names of the folder's files matching a wildcard ("menus*.txt"), in name order.
    QStringList files(const QString& pattern) const;

    // What was wrong in the tables read so far ("file:line: message"); empty when all is well.
    QStringList errors() const;
    // Forgets the tables read so far; they are read again on next use.
    void reload();

private:
    void ensureInitialized() const;

    QString m_name;
    QString m_folder;
    std::function<void()> m_init;
    struct Loaded;
    mutable std::unique_ptr<Loaded> m_loaded;
    mutable bool m_initialized = false;
};

// Defines the accessor of a library's module whose tables are compiled in from <qrcName>.qrc with
// the prefix "/<qrcName>". Calling the accessor also links that resource into a static library.
#define BV_DEFINE_RESOURCE_MODULE(accessor, qrcName)                                                                   \
    HINSTANCE accessor()                                                                                               \
    {                                                                                                                  \
        static CResourceModule module(QStringLiteral(#qrcName), QStringLiteral(":/" #qrcName),                         \
                                      [] { Q_INIT_RESOURCE(qrcName); });                                               \
        return &module;                                                                                                \
    }
