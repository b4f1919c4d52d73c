#pragma once
// CStyleManager: the custom report styles, report definitions (CReport) the user saved to use
// again. They live in a style file of their own in the user's data folder, kept apart from any
// project: "ReportStyles.bvstyles", JSON (see StyleManager.cpp for the layout). Writing goes
// through a temporary file, so the file is either the old one or the new one whole. A file that
// cannot be read, or holds something other than styles, is reported and leaves the styles in
// memory as they were.
//
// The operations that can fail answer a message for the user; an empty text means success.
#include "QMTData/Report.h"

#include <QString>

#include <memory>
#include <vector>

class CStyleManager
{
public:
    CStyleManager() = default;
    CStyleManager(const CStyleManager&) = delete;
    CStyleManager& operator=(const CStyleManager&) = delete;

    // Longest style name.
    static constexpr int kMaxNameLength = 49;

    // The style file: set explicitly (tests, another location), else the user's data folder.
    void setStyleFile(const QString& path) { m_path = path; }
    // The file's path (full) or its name alone.
    QString getStyleFile(bool fullPath = true) const;

    int customStyles() const { return int(m_styles.size()); }
    // The style at a 1-based index; null out of range.
    CReport* customStyle(int index) const;
    // The style of a name (names compare without regard to case); null when none.
    CReport* findCustomStyle(const QString& name) const;

    // Keeps the report as a new style under its name. A message when the name is empty, too
    // long, or taken (the report is then not kept).
    QString addCustomStyle(std::unique_ptr<CReport> report);
    // Replaces the style of the report's name with a copy of the report.
    QString modifyCustomStyle(const CReport& report);
    // Removes a style (one of this manager's). Mode 2 deletes it; any other mode hands it back to
    // the caller through taken (when given).
    QString removeCustomStyle(const CReport* style, int mode, std::unique_ptr<CReport>* taken = nullptr);
    QString renameCustomStyle(const QString& oldName, const QString& newName);

    // A number that changes whenever the styles do (added, replaced, removed, renamed, read).
    int revision() const { return m_revision; }
    // Whether the styles changed since they were last read or written.
    bool isDirty() const { return m_dirty; }
    // Writes every style to the style file.
    QString saveStyles();
    // Reads the style file in place of the styles in memory; a file that does not exist gives
    // no styles. A file that cannot be read or is damaged: a message, nothing changes.
    QString restoreFromFile();

    // The styles as the style file holds them, and read back (false with a reason when damaged).
    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, std::vector<std::unique_ptr<CReport>>& styles, QString* error);

private:
    QString m_path;
    std::vector<std::unique_ptr<CReport>> m_styles;
    bool m_dirty = false;
    int m_revision = 0;
};

// The program's style manager.
CStyleManager& theStyleManager();
