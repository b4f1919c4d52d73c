#pragma once
// CDesignFieldList: the fields of a design parameters object, each with the copy flag of the
// field group it belongs to. A parameters class lists its fields once (CParameters::describe);
// copying by copy flags, writing, reading and comparing then walk that list, so a field added to
// the list is copied, saved and compared everywhere at once.
//
// Two lists made by describe() on two objects of the same class hold the same fields in the same
// order; copyFrom and equals rely on it.
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class ibfstream;
class obfstream;

class CDesignFieldList
{
public:
    void add(int flag, bool& value);
    // An enumeration or count: read() fails the stream for a value outside low .. high.
    void add(int flag, int& value, int low, int high);
    void add(int flag, double& value);
    void add(int flag, QString& value);
    void add(int flag, std::vector<double>& values);

    int count() const { return int(m_fields.size()); }
    // Copies from src every field whose flag takes(flag) accepts.
    void copyFrom(const CDesignFieldList& src, const std::function<bool(int)>& takes) const;
    bool equals(const CDesignFieldList& other) const;
    void write(obfstream& out) const;
    // Reads the fields in order; fails the stream (and answers false) for an implausible value.
    bool read(ibfstream& in) const;

private:
    struct Field
    {
        int flag = 0;
        std::variant<bool*, int*, double*, QString*, std::vector<double>*> value;
        int low = 0;
        int high = 0;
    };
    std::vector<Field> m_fields;
};
