/*
 * Loads, saves and resets the file and folder settings by handing the section to the shared ini
 * helpers, and supplies the default paths that the fields template names. The data file defaults
 * point into the data folder and use native separators.
 */
#include "QMTData/FileSection.h"

#include "QMTData/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

CFileSection::CFileSection()
{
    restoreDefaults();
}
bool CFileSection::read(const QString& base)
{
    return IniReadSection(*this, base, "File");
}
bool CFileSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "File");
}
void CFileSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

QString CFileSection::defaultLoadCombinationFile()
{
    return QDir::toNativeSeparators(BVDataFilePath(QStringLiteral("LoadCombinations.txt")));
}

QString CFileSection::defaultStandardShapeFile()
{
    return QDir::toNativeSeparators(BVDataFilePath(QStringLiteral("GenerateStandard6.txt")));
}

QString CFileSection::defaultSpectrumFile()
{
    return QDir::toNativeSeparators(BVDataFilePath(QStringLiteral("Spectrum.txt")));
}

QString CFileSection::defaultProjectFolder()
{
    // The home folder stands in when the platform reports no documents folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::toNativeSeparators(documents.isEmpty() ? QDir::homePath() : documents);
}
