#pragma once
// CLayerManager (global theLayerManager): the cut views of the open project. The automatic ones
// (kind 1) are made from the model: a plane at each level of the node coordinates along X, Y and
// Z, and a volume between each two neighbouring levels; they are made again whenever asked and are
// never saved. The user's own (kind 2) are kept in the project file. Lists are one-based; the
// manager owns its cut views.
#include "QMTData/Layer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ibfstream;
class obfstream;

// The group texts of the automatic cut views, by axis (X, Y, Z): each automatic plane's name holds
// its axis's plane text, each volume's its volume text.
extern const char* const str_auto_plane[3];
extern const char* const str_auto_volume[3];

class CLayerManager
{
public:
    CLayerManager();
    ~CLayerManager();
    CLayerManager(const CLayerManager&) = delete;
    CLayerManager& operator=(const CLayerManager&) = delete;

    // The number of cut views of a kind (lkAny: all, automatic ones first) and the i-th of them.
    int layers(int kind) const;
    CLayer* layer(int i, int kind) const;
    // The cut view of this name (lkAny: the user's own first), or null.
    CLayer* findLayer(const QString& name, int kind = lkAny) const;
    // The manager holds this cut view.
    bool holds(const CLayer* layer) const;

    // Renames a cut view of the manager; false for an empty name or one its kind has already.
    bool renameLayer(CLayer* layer, const QString& name);
    // Replaces the region of a cut view of the manager.
    void setCutPlane(CLayer* layer, const CCutPlane& plane);
    // Grows with every change of the cut views (never 0), so those who keep a cut view by name
    // know when to look it up again.
    std::uint64_t generation() const { return m_generation; }

    // Makes the automatic cut views again from the model's nodes (lengths named in the current
    // length unit). A model without nodes has none.
    void generateAutoLayers();

    // Adds a cut view of a kind (1 or 2), taking it over; false (the caller keeps it) for none, a
    // kind out of range, an empty name or a name the kind has already.
    bool addLayer(int kind, std::unique_ptr<CLayer>& layer);
    // Adds one of the user's cut views (as addLayer of kind 2).
    bool addCustomViewVolume(std::unique_ptr<CLayer>& layer);
    // Takes a cut view out; it is deleted when del is set, else handed to the caller (null when the
    // manager did not hold it).
    std::unique_ptr<CLayer> removeLayer(CLayer* layer, bool del = true);

    // Scales the user's cut views about the origin (the model was scaled by the factor).
    void scale(double factor);
    // Every cut view goes (the project closed).
    void clear();
    // Takes the user's cut views of another manager (read aside from a file); the automatic ones
    // go and are made again by the next generation.
    void adopt(CLayerManager& other);

    // The user's cut views: a count and each record. A damaged record fails the stream and leaves
    // the manager alone.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    std::vector<std::unique_ptr<CLayer>>& list(int kind) { return kind == lkAuto ? m_auto : m_custom; }
    // The automatic cut views of the model as it is.
    std::vector<std::unique_ptr<CLayer>> autoLayers() const;

    std::vector<std::unique_ptr<CLayer>> m_auto;
    std::vector<std::unique_ptr<CLayer>> m_custom;
    std::uint64_t m_generation = 1;
};

extern CLayerManager& theLayerManager; // a member of the model state, QMTData/ModelState.h
