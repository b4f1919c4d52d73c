#pragma once
// CArchiveException: a document transfer that failed, with its cause. The text views raise it
// when a stored text ends early (endOfFile) or cannot be written (generic); the caller catches it
// and reports the failure, the text left as it was.
#include <QString>
#include <stdexcept>

class CArchiveException : public std::runtime_error
{
public:
    enum ECause {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7
    };

    CArchiveException(ECause cause, const QString& reason) : std::runtime_error(reason.toStdString()), m_cause(cause) {}

    ECause m_cause;
};
