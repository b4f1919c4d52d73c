/*
 * Finds, adds, replaces and removes views by name over two stores: the project's CSavedItems, held
 * by reference, and gGlobalStyles, a file-scope list that all managers of the process share.
 * initialize() fills that list from the user's file, so it has to run before the stored global
 * styles can be found. A change to a global style is made on a copy of the list, written to the
 * file and only then moved into gGlobalStyles, while project views change in memory and wait for
 * the project to be written.
 */
#include "QMTData/SavedViewManager.h"

#include "QMTCore/DataFiles.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/SavedItems.h"
#include "QMTData/SavedView.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>

namespace {

std::vector<CWindowFilter> gGlobalStyles;

const QByteArray kMagic("BVVIEWS");
constexpr std::uint16_t kVersion = 1;

} // namespace

CSavedViewManager::CSavedViewManager(CSavedItems& projectViews) : m_project(projectViews)
{
}

QString CSavedViewManager::globalStylesPath()
{
    const QString folder = QMTUserDataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("GlobalViews.bvv"));
}

void CSavedViewManager::resetGlobalStyles()
{
    gGlobalStyles.clear();
}

bool CSavedViewManager::initialize(QString* error)
{
    gGlobalStyles.clear();
    const QString path = globalStylesPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    ibfstream in(path);
    QByteArray magic;
    std::uint16_t version = 0;
    std::int32_t count = 0;
    in >> magic >> version >> count;
    // Records gather in a local list, so a file that breaks off halfway leaves gGlobalStyles empty
    // instead of partly filled.
    std::vector<CWindowFilter> styles;
    bool ok = in.good() && magic == kMagic && version >= 1 && version <= kVersion && count >= 0 && in.canHold(count, 8);
    for (int i = 0; ok && i < count; ++i) {
        CWindowFilter f;
        // One record without a name, or with a load case, refuses the whole file.
        ok = f.read(in) && !f.name().isEmpty() && f.loadCase() == nullptr;
        styles.push_back(f);
    }
    // Bytes left after the last record count as a damaged file too.
    if (!ok || !in.atEnd()) {
        if (error)
            *error = QStringLiteral("The saved global view styles in '%1' cannot be read; they are left out.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    gGlobalStyles = std::move(styles);
    return true;
}

bool CSavedViewManager::saveGlobalStyles(const std::vector<CWindowFilter>& styles)
{
    const QString path = globalStylesPath();
    if (path.isEmpty())
        return false;
    obfstream out(path);
    out << kMagic << kVersion << std::int32_t(styles.size());
    for (const CWindowFilter& f : styles)
        f.write(out);
    return out.close();
}

CWindowFilter CSavedViewManager::asGlobalStyle(const CWindowFilter& filter)
{
    // The cases, members and node belong to one project, so the copy drops them before it joins
    // the list every project uses.
    CWindowFilter style = filter;
    style.setLoadCase(nullptr);
    style.setResultCase(nullptr);
    style.setMember(nullptr);
    style.setSecondMember(nullptr);
    style.setNode(nullptr);
    return style;
}

int CSavedViewManager::views(int kind) const
{
    switch (kind) {
    case svProject:
        return m_project.count();
    case svGlobal:
        return int(gGlobalStyles.size());
    case svAll:
        return m_project.count() + int(gGlobalStyles.size());
    default:
        return 0;
    }
}

CWindowFilter* CSavedViewManager::view(int kind, int i) const
{
    if (kind == svAll) {
        // With 3 project views, i = 5 becomes global style 2; an i below 1 falls through to the
        // range test and gives null.
        if (i > m_project.count())
            return view(svGlobal, i - m_project.count());
        kind = svProject;
    }
    if (i < 1 || i > views(kind))
        return nullptr;
    if (kind == svProject) {
        auto* v = dynamic_cast<CSavedView*>(m_project.item(i));
        return v ? &v->filter() : nullptr;
    }
    // The pointer goes into the vector itself, so it is good only until the list is next replaced
    // or cleared.
    return kind == svGlobal ? &gGlobalStyles[size_t(i - 1)] : nullptr;
}

int CSavedViewManager::findView(int kind, const QString& name) const
{
    for (int i = 1; i <= views(kind); ++i)
        if (const CWindowFilter* f = view(kind, i); f && f->name() == name)
            return i;
    return kNotFound;
}

bool CSavedViewManager::addView(int kind, const CWindowFilter& filter)
{
    // The search covers both kinds, since updateView() and removeView() go by name alone.
    if ((kind != svProject && kind != svGlobal) || filter.name().isEmpty()
        || findView(svAll, filter.name()) != kNotFound)
        return false;
    if (kind == svProject) {
        m_project.add(new CSavedView(filter));
        return true;
    }
    std::vector<CWindowFilter> styles = gGlobalStyles;
    styles.push_back(asGlobalStyle(filter));
    if (!saveGlobalStyles(styles))
        return false;
    gGlobalStyles = std::move(styles);
    return true;
}

bool CSavedViewManager::updateView(const CWindowFilter& filter)
{
    if (filter.name().isEmpty())
        return false;
    if (const int i = findView(svProject, filter.name()); i != kNotFound) {
        auto* v = dynamic_cast<CSavedView*>(m_project.item(i));
        if (!v)
            return false;
        v->setFilter(filter);
        return true;
    }
    const int i = findView(svGlobal, filter.name());
    if (i == kNotFound)
        return false;
    std::vector<CWindowFilter> styles = gGlobalStyles;
    styles[size_t(i - 1)] = asGlobalStyle(filter);
    if (!saveGlobalStyles(styles))
        return false;
    gGlobalStyles = std::move(styles);
    return true;
}

bool CSavedViewManager::removeView(const QString& name)
{
    bool removed = false;
    // Each removal shifts the later positions, so the search starts again until no project view of
    // the name is left.
    for (int i = findView(svProject, name); i != kNotFound; i = findView(svProject, name))
        removed = m_project.remove(i) || removed;
    std::vector<CWindowFilter> styles;
    for (const CWindowFilter& f : gGlobalStyles)
        if (f.name() != name)
            styles.push_back(f);
    // Equal sizes mean no global style had the name, and the file is not written.
    if (styles.size() != gGlobalStyles.size()) {
        if (!saveGlobalStyles(styles))
            return false;
        gGlobalStyles = std::move(styles);
        removed = true;
    }
    return removed;
}
