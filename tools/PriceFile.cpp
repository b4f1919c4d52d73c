// The material price file: one plain text file per user, shared by all projects.
//
//     [Material] Steel A36
//     0.45,150,150,600,600,1,1,1,1
//     [Member] W12x26,0.5
//
// A material line starts a material (its name runs to the first tab or the end of the line) and
// is followed by its nine prices; each member line gives the unit cost of one take-off item of the
// material started last ("unknown" before any). A line that cannot be read is kept, as it stands,
// in its record and written back until the take-off supplies its prices.
#include "tools/BillOfMaterials.h"

#include "QMTCore/DataFiles.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/SimpleTextFile.h"
#include "toolkit/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <sstream>

std::vector<BillMaterial> thePriceMaterials;
std::vector<BillItem> thePriceItems;

namespace {

QString gPricePath;

const QString kNotFound = QStringLiteral(
    "The bill of materials price information file could not be found. Check the path under Edit | Preferences, Files.");
const QString kCorrupt = QStringLiteral("The bill of materials price information file is corrupt.");

// A price as the file writes it: a decimal number, not negative.
bool readPrice(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0;
}

QString firstWord(const QString& line)
{
    return line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

// The text after the first blank.
QString afterFirstBlank(const QString& line)
{
    const int blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : line.mid(blank + 1);
}

QString numberText(double v)
{
    return QString::number(v, 'g', 6);
}

std::array<double*, 9> prices(BillMaterial& m)
{
    return {&m.materialCost,
            &m.beamSimpleConnectionCost,
            &m.columnSimpleConnectionCost,
            &m.beamMomentConnectionCost,
            &m.columnMomentConnectionCost,
            &m.wallFormCost,
            &m.columnFormCost,
            &m.beamFormCost,
            &m.slabFormCost};
}

void copyPrices(const BillMaterial& from, BillMaterial& to)
{
    auto src = prices(const_cast<BillMaterial&>(from));
    auto dst = prices(to);
    for (std::size_t i = 0; i < src.size(); ++i)
        *dst[i] = *src[i];
}

bool byteLess(const QString& a, const QString& b)
{
    return a.toUtf8() < b.toUtf8();
}

} // namespace

PriceFileContents ParsePriceText(const QString& text)
{
    PriceFileContents file;
    QString current = QStringLiteral("unknown");
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString word = firstWord(line);
        if (word == QLatin1String("[Material]")) {
            BillMaterial m;
            m.name = afterFirstBlank(line).section(QLatin1Char('\t'), 0, 0);
            current = m.name;
            const QString priceLine = i + 1 < lines.size() ? lines[++i] : QString();
            const QStringList numbers = priceLine.split(QLatin1Char(','));
            bool ok = numbers.size() >= 9;
            auto fields = prices(m);
            for (int k = 0; ok && k < 9; ++k)
                ok = readPrice(numbers[k], *fields[k]);
            if (!ok) {
                m = BillMaterial{};
                m.name = current;
                m.unreadPrices = priceLine;
                file.corrupt = true;
            }
            file.materials.push_back(m);
        } else if (word == QLatin1String("[Member]")) {
            BillItem item;
            item.materialName = current;
            const QString rest = afterFirstBlank(line);
            const int comma = rest.indexOf(QLatin1Char(','));
            item.itemName = comma < 0 ? rest : rest.left(comma);
            if (comma < 0 || !readPrice(rest.mid(comma + 1), item.unitCost)) {
                item.unitCost = 1;
                item.unreadLine = line;
                file.corrupt = true;
            }
            item.previousUnitCost = item.unitCost;
            file.items.push_back(item);
        }
    }
    return file;
}

void MergePricesIntoTakeOff(const PriceFileContents& file)
{
    for (BillItem& item : theBillItems)
        for (const BillItem& priced : file.items)
            if (priced.unreadLine.isEmpty() && priced.materialName == item.materialName
                && priced.itemName == item.itemName) {
                item.unitCost = priced.unitCost;
                item.previousUnitCost = priced.unitCost;
            }
    for (BillMaterial& m : theBillMaterials)
        for (const BillMaterial& priced : file.materials)
            if (priced.unreadPrices.isEmpty() && priced.name == m.name)
                copyPrices(priced, m);
}

void WritePriceMaterial(const BillMaterial& material, std::ostream& out)
{
    QString text = QStringLiteral("[Material] ") + material.name + QLatin1Char('\n');
    if (!material.unreadPrices.isEmpty()) {
        text += material.unreadPrices;
    } else {
        QStringList numbers;
        for (double* p : prices(const_cast<BillMaterial&>(material)))
            numbers << numberText(*p);
        text += numbers.join(QLatin1Char(','));
    }
    text += QLatin1Char('\n');
    out << text.toStdString();
}

QString FormatPriceText(std::vector<BillMaterial>& materials, std::vector<BillItem>& items)
{
    for (const BillMaterial& m : theBillMaterials) {
        auto it =
            std::find_if(materials.begin(), materials.end(), [&m](const BillMaterial& f) { return f.name == m.name; });
        if (it == materials.end()) {
            BillMaterial copy;
            copy.name = m.name;
            copyPrices(m, copy);
            materials.push_back(copy);
        } else {
            copyPrices(m, *it);
            it->unreadPrices.clear();
        }
    }
    for (const BillItem& item : theBillItems) {
        auto it = std::find_if(items.begin(), items.end(), [&item](const BillItem& f) {
            return f.materialName == item.materialName && f.itemName == item.itemName;
        });
        if (it == items.end()) {
            BillItem copy;
            copy.materialName = item.materialName;
            copy.itemName = item.itemName;
            copy.unitCost = item.unitCost;
            items.push_back(copy);
        } else {
            it->unitCost = item.unitCost;
            it->unreadLine.clear();
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const BillItem& a, const BillItem& b) { return byteLess(a.itemName, b.itemName); });
    std::stable_sort(materials.begin(), materials.end(),
                     [](const BillMaterial& a, const BillMaterial& b) { return byteLess(a.name, b.name); });
    QString text;
    for (const BillMaterial& m : materials) {
        std::ostringstream material;
        WritePriceMaterial(m, material);
        text += QString::fromStdString(material.str());
        for (const BillItem& item : items) {
            if (item.materialName != m.name)
                continue;
            if (!item.unreadLine.isEmpty())
                text += item.unreadLine;
            else
                text += QStringLiteral("[Member] ") + item.itemName + QLatin1Char(',') + numberText(item.unitCost);
            text += QLatin1Char('\n');
        }
    }
    return text;
}

QString PriceFilePath()
{
    if (gPricePath.isEmpty()) {
        const QString folder = QMTUserDataFolder();
        gPricePath = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("Material-Prices.txt"));
    }
    return gPricePath;
}

void SetPriceFilePath(const QString& path)
{
    gPricePath = path;
}

bool OpenPriceFile()
{
    const QString path = PriceFilePath();
    if (QFile(path).open(QIODevice::ReadOnly))
        return true;
    // An older price file of the same name but ".dat" is taken over.
    QString older = path;
    if (older.endsWith(QLatin1String(".txt")))
        older.replace(older.size() - 4, 4, QStringLiteral(".dat"));
    if (older != path && !QFileInfo::exists(path) && QFile::rename(older, path)
        && QFile(path).open(QIODevice::ReadOnly))
        return true;
    const QString question =
        QStringLiteral("The pricing file could not be opened, it may be missing or named differently. A new file will "
                       "be created. Is this OK?\n'%1'")
            .arg(QDir::toNativeSeparators(path));
    if (AfxMessageBox(question, MB_ICONWARNING | MB_YESNO) != IDYES)
        return false;
    // The user agreed to a new file: it is made now, empty, so that the wizard reads it without
    // being told it is missing and Finish fills it. A file that cannot be made is said so when it
    // is read.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile created(path);
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        created.close();
    return true;
}

void ReadPriceFile()
{
    thePriceMaterials.clear();
    thePriceItems.clear();
    QFile file(PriceFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(kNotFound, MB_ICONSTOP);
        return;
    }
    // A file written by another program may be in Windows-1252 rather than UTF-8.
    PriceFileContents contents = ParsePriceText(CSimpleTextFile::decode(file.readAll()));
    file.close();
    if (contents.corrupt)
        AfxMessageBox(kCorrupt, MB_ICONSTOP);
    MergePricesIntoTakeOff(contents);
    thePriceMaterials = std::move(contents.materials);
    thePriceItems = std::move(contents.items);
}

bool WritePriceFile()
{
    const QByteArray bytes = FormatPriceText(thePriceMaterials, thePriceItems).toUtf8();
    // Written whole beside the old file and then renamed over it, so that a failure keeps the
    // prices the file held.
    CSafeFile out(PriceFilePath());
    if (!out.open() || !out.writeAt(0, bytes.constData(), bytes.size()) || !out.commit(bytes.size())) {
        AfxMessageBox(kNotFound, MB_ICONSTOP);
        return false;
    }
    return true;
}
