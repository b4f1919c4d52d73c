#pragma once
// CMovingLoadManager (theMovingLoadManager): the user's trucks of the project and the number of
// load positions per member at which the analysis places a moving truck. The trucks are saved
// with the project.
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CTruck;
class ibfstream;
class obfstream;

class CMovingLoadManager
{
public:
    CMovingLoadManager();
    ~CMovingLoadManager();
    CMovingLoadManager(const CMovingLoadManager&) = delete;
    CMovingLoadManager& operator=(const CMovingLoadManager&) = delete;

    int truckCount() const { return int(m_trucks.size()); }
    // Truck i from 1; null when out of range.
    CTruck* truck(int i) const;
    // The user truck of that exact name, or null.
    CTruck* truck(const QString& name) const;
    // Takes ownership of the truck; false (the caller keeps it) when it is null or already here.
    bool addTruck(CTruck* truck);
    // Removes and deletes truck i from 1; false when out of range.
    bool removeTruck(int i);
    void removeAllTrucks();

    // Load positions per member, 1 to 1000.
    int steppingPoints() const { return m_steppingPoints; }
    void setSteppingPoints(int points);

    void swap(CMovingLoadManager& other)
    {
        m_trucks.swap(other.m_trucks);
        std::swap(m_steppingPoints, other.m_steppingPoints);
    }
    // Back to no trucks and the default stepping (a new project).
    void clear();
    void write(obfstream& out) const;
    // Replaces the trucks by those of the stream; on a failed stream nothing is changed.
    bool read(ibfstream& in);
    bool isEqual(const CMovingLoadManager& other) const;

private:
    std::vector<std::unique_ptr<CTruck>> m_trucks;
    int m_steppingPoints = 10;
};

extern CMovingLoadManager theMovingLoadManager;
