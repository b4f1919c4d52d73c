/*
 * Runs the loading of a database whose entries a derived class keeps: the old entries are cleared,
 * the table is read and handed to takeTable, and a failure at either step clears everything again.
 * mTried records an attempt and mLoaded its success, so a failed default load is not repeated on
 * each query until reset.
 */
#include "QMTData/DatabaseFile.h"

#include "QMTData/DBTextTable.h"
#include "QMTData/DataFolder.h"

CDatabaseFile::CDatabaseFile(const QString& defaultFileName, const QString& magic, int version, bool loadOnFirstUse)
    : mDefaultFileName(defaultFileName), mMagic(magic), mVersion(version), mLoadOnFirstUse(loadOnFirstUse)
{
}

bool CDatabaseFile::load(const QString& path)
{
    std::lock_guard lock(mMutex);
    // An explicit load counts as the first use, even when it fails, so a later query does not put
    // the default file in its place.
    mTried = true;
    return loadLocked(path);
}

bool CDatabaseFile::loadLocked(const QString& path)
{
    clearEntries();
    mLoaded = false;
    mFileName = path;
    CDBTextTable table;
    QString error;
    if (!table.read(path, mMagic, mVersion, error) || !takeTable(table, error)) {
        clearEntries();
        mLastError = error;
        return false;
    }
    mLastError.clear();
    mLoaded = true;
    return true;
}

bool CDatabaseFile::loadDefault()
{
    return load(defaultPath());
}

QString CDatabaseFile::defaultPath() const
{
    return BVDataFilePath(mDefaultFileName);
}

void CDatabaseFile::reset()
{
    std::lock_guard lock(mMutex);
    if (mLoadOnFirstUse && mTried && mLoaded && mFileName == defaultPath())
        return;
    clearEntries();
    mTried = false;
    mLoaded = false;
    mFileName.clear();
    mLastError.clear();
}

void CDatabaseFile::ensureLoaded() const
{
    std::lock_guard lock(mMutex);
    if (!mLoadOnFirstUse || mTried)
        return;
    // Set before loading, so that a query made from within takeTable, which the recursive mutex
    // lets through, does not start a second load.
    mTried = true;
    const_cast<CDatabaseFile*>(this)->loadLocked(defaultPath());
}

bool CDatabaseFile::isLoaded() const
{
    ensureLoaded();
    std::lock_guard lock(mMutex);
    return mLoaded;
}

QString CDatabaseFile::lastError() const
{
    ensureLoaded();
    std::lock_guard lock(mMutex);
    return mLastError;
}

QString CDatabaseFile::fileName() const
{
    std::lock_guard lock(mMutex);
    return mFileName;
}
