#pragma once
// CDxfFileWrite: writes a DXF drawing (AutoCAD 2000 ASCII, with dxflib) of points, lines, solids,
// 3D faces and texts, each on a named layer of its own.
//
// Create names the target and makes sure it can be replaced; the entities are gathered in memory;
// Close writes the whole drawing to a new file beside the target, reads that file back and
// compares what it holds with what was written, and only then puts it in place of the target.
// Any failure leaves the target exactly as it was, with the reason in errorString().
#include "QMTCore/Point3D.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CSafeFile;

class CDxfFileWrite
{
public:
    CDxfFileWrite();
    ~CDxfFileWrite();
    CDxfFileWrite(const CDxfFileWrite&) = delete;
    CDxfFileWrite& operator=(const CDxfFileWrite&) = delete;

    // Starts a drawing that will replace the file at path (overwrite false: only when there is
    // none). False, with the reason, when it could not.
    bool Create(const QString& path, bool overwrite = true);
    bool isOpen() const { return m_file != nullptr; }

    void point(const CPoint3D& at, const QString& layer);
    void line(const CPoint3D& from, const CPoint3D& to, const QString& layer);
    // A solid (flat in a plane of constant z) or a 3D face, on three or four corners given in the
    // order they go round.
    void solid(const std::vector<CPoint3D>& corners, const QString& layer);
    void face(const std::vector<CPoint3D>& corners, const QString& layer);
    void text(const CPoint3D& at, double height, const QString& text, const QString& layer);
    // The drawing's unit, as the header records it ($INSUNITS, $MEASUREMENT) for the programs that
    // read the drawing: the length of one drawing unit in inches. A length that is no unit the
    // header can name (a drawing scaled by another factor) is recorded as unitless.
    void setUnitInches(double inches);
    // The header's unit code of a drawing unit that long (0: unitless), and whether it is metric.
    static int unitCode(double inches, bool* metric = nullptr);

    // Writes the drawing and puts it in place of the target; false, with the reason, when the
    // target is left as it was.
    bool Close();
    // Forgets the drawing; the target stays as it was.
    void abandon();

    const QString& errorString() const { return m_error; }
    const QString& path() const { return m_path; }
    int points() const { return m_counts[0]; }
    int lines() const { return m_counts[1]; }
    int solids() const { return m_counts[2]; }
    int faces() const { return m_counts[3]; }
    int texts() const { return m_counts[4]; }
    const QStringList& layers() const { return m_layers; }

private:
    struct Entity
    {
        int kind = 0; // 0 point, 1 line, 2 solid, 3 face, 4 text
        int layer = 0;
        CPoint3D p[4]; // a triangle repeats its third corner as its fourth
        int corners = 0;
        double height = 0;
        QString text;
    };
    int layerIndex(const QString& name);
    void add(int kind, std::initializer_list<CPoint3D> points, const QString& layer);
    // The whole drawing as DXF text.
    std::string text() const;
    // What the file at path holds that differs from what was written; empty when it holds it all.
    QString checkWritten(const QString& path) const;

    QString m_path;
    QString m_error;
    std::unique_ptr<CSafeFile> m_file;
    std::vector<Entity> m_entities;
    QStringList m_layers;
    int m_counts[5] = {0, 0, 0, 0, 0};
    double m_unitInches = 1.0;
};
