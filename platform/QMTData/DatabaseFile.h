#pragma once
// The common part of the shape and material databases: the table file behind them, loading it
// (at once, or on the first query for the program's global databases), and the message of a
// failed load. A database whose file is missing or damaged is empty and says why; it never holds
// part of a file.
#include <QString>
#include <mutex>

class CDBTextTable;

class CDatabaseFile
{
public:
    CDatabaseFile(const QString& defaultFileName, const QString& magic, int version, bool loadOnFirstUse);
    virtual ~CDatabaseFile() = default;
    CDatabaseFile(const CDatabaseFile&) = delete;
    CDatabaseFile& operator=(const CDatabaseFile&) = delete;

    // Replaces the contents by the table file at path; false (and empty) when it cannot be read.
    bool load(const QString& path);
    // Loads the file of the shared data folder.
    bool loadDefault();
    bool isLoaded() const;
    // Why the last load failed (empty after a successful one).
    QString lastError() const;
    QString fileName() const;
    // The file of the shared data folder.
    QString defaultPath() const;
    // Back to what a fresh program holds: a database made to load on use that holds anything but
    // the default file forgets it and loads the default file on its next query again (one that
    // holds the default file keeps it); any other database is emptied.
    void reset();

protected:
    // Loads the default file once, before the first query of a database made to load on use.
    void ensureLoaded() const;
    virtual void clearEntries() = 0;
    // Takes over the entries of a table that has been read; false with a message when an entry
    // is not valid (the caller then clears everything).
    virtual bool takeTable(const CDBTextTable& table, QString& error) = 0;

private:
    bool loadLocked(const QString& path);

    QString mDefaultFileName;
    QString mMagic;
    int mVersion;
    bool mLoadOnFirstUse;
    mutable bool mTried = false;
    bool mLoaded = false;
    QString mFileName;
    QString mLastError;
    mutable std::recursive_mutex mMutex;
};
