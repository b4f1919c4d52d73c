#pragma once
// A text handed out by the parser kit: the bytes of the input (or of the grammar) as they stand.
#include <QByteArray>
#include <QString>

class PGString
{
public:
    PGString() = default;
    explicit PGString(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // The bytes as a C string; valid while this object lives.
    operator const char*() const { return m_bytes.constData(); }
    const QByteArray& bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }

    // The text for display: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 (the code
    // page older input files were written in; its letters are read as Latin-1).
    QString toString() const;
    static QString toString(QByteArrayView bytes);

private:
    QByteArray m_bytes;
};
