#pragma once
// CSharedRecords: writes each distinct section (CProperty) and material (CMaterial) of a stream once.
//
// A large model holds the same few sections and materials in thousands of elements. While a scope
// (a CSharedRecords on the stack) is open, an element writes its section or material through
// write(): the first time a value is met it is written as the next table index followed by its
// full record, every later time as its index alone. A reader opens a scope around the same
// objects and reads them back through read(): an index equal to the number of values read so far
// is followed by a new record, a smaller one names a value already read, and a larger one fails
// the stream. Values are told apart by their written bytes, so a value reads back exactly as it
// was written.
//
// Without an open scope write() and read() write and read the full record, as the value's own
// write() and read() do. Scopes do not nest: the innermost one is active.
#include <QByteArray>

#include <cstdint>
#include <memory>

class CMaterial;
class CProperty;
class ibfstream;
class obfstream;

class CSharedRecords
{
public:
    CSharedRecords();
    ~CSharedRecords();
    CSharedRecords(const CSharedRecords&) = delete;
    CSharedRecords& operator=(const CSharedRecords&) = delete;

    static void write(obfstream& out, const CProperty& value);
    static void write(obfstream& out, const CMaterial& value);
    // False (the stream failed) when the value could not be read.
    static bool read(ibfstream& in, CProperty& value);
    static bool read(ibfstream& in, CMaterial& value);

    // Distinct values written or read in this scope so far.
    int sections() const;
    int materials() const;

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
    CSharedRecords* m_outer;
};
