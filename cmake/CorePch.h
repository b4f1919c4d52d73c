// Precompiled header for the libraries without widgets (toolkit core, core, model, project file
// kinds, controller, engine, parser kit): the standard and Qt Core headers nearly every source of
// theirs includes, and no more (a header here is compiled into every one of their sources).
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
