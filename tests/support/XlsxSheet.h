/*
 * Reads an exported .xlsx back for assertions. It pipes three parts of the archive through `unzip
 * -p` and walks their XML: sheet1 for cells and column widths, sharedStrings for text, and styles
 * for fonts and number formats. The Sheet accessors then resolve a cell reference through these
 * tables, for instance style index to font to bold flag.
 */
#pragma once

#include <QDate>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace tramonel::test {

// Reads back what an exported workbook holds, cell by cell, through the unzip tool.

inline QByteArray unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), archive, member });
    // A 30 s timeout or a nonzero exit yields an empty array. The readers see this as an empty
    // document, so the sheet comes back empty instead of failing.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct XlsxCell {
    QString type; // t="s" shared string, "" number
    // Index into cellXfs; it is 0 when the cell has no s attribute.
    int style = 0;
    QString value;
};

// What a sheet holds, as cell reference -> cell, plus its column widths.
struct Sheet {
    QHash<QString, XlsxCell> cells;
    QList<double> widths;
    QStringList strings;
    QList<int> fontOfStyle;
    QList<int> numFmtOfStyle;
    QHash<int, QString> numFmts;
    QList<bool> boldFont;

    QString text(const QString& ref) const
    {
        const XlsxCell c = cells.value(ref);
        // Shared-string cells store an index, so value "3" gives strings[3]. Other cells return
        // their raw <v> text, and an unknown reference gives an empty string.
        return c.type == "s" ? strings.value(c.value.toInt()) : c.value;
    }
    // Any index out of range reads as false through QList::value.
    bool bold(const QString& ref) const { return boldFont.value(fontOfStyle.value(cells.value(ref).style)); }
    QString numberFormat(const QString& ref) const
    {
        // Only custom <numFmt> entries are held, so a built-in format id returns an empty string.
        return numFmts.value(numFmtOfStyle.value(cells.value(ref).style));
    }
};

inline Sheet readXlsx(const QString& path)
{
    Sheet sheet;
    QXmlStreamReader xml(unzipped(path, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"c") {
            // ref remembers the last <c>, so the <v> that follows fills that cell; a cell without
            // <v> keeps an empty value.
            ref = a.value("r").toString();
            sheet.cells[ref] = { a.value("t").toString(), a.value("s").toInt(), {} };
        } else if (xml.name() == u"v") {
            sheet.cells[ref].value = xml.readElementText();
        } else if (xml.name() == u"col") {
            sheet.widths.append(a.value("width").toDouble());
        }
    }
    QXmlStreamReader strings(unzipped(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            sheet.strings.append(strings.readElementText());
    }
    QXmlStreamReader styles(unzipped(path, "xl/styles.xml"));
    QString section;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const auto a = styles.attributes();
        // section tracks the last container seen. As a result, <xf> entries under cellStyleXfs are
        // not counted, and fontOfStyle stays indexed like the s attribute.
        if (styles.name() == u"fonts" || styles.name() == u"cellXfs" || styles.name() == u"cellStyleXfs")
            section = styles.name().toString();
        else if (styles.name() == u"numFmt")
            sheet.numFmts[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
        else if (styles.name() == u"font" && section == "fonts")
            sheet.boldFont.append(false);
        else if (styles.name() == u"b" && section == "fonts")
            sheet.boldFont.last() = true;
        else if (styles.name() == u"xf" && section == "cellXfs") {
            sheet.fontOfStyle.append(a.value("fontId").toInt());
            sheet.numFmtOfStyle.append(a.value("numFmtId").toInt());
        }
    }
    return sheet;
}

inline int excelDay(const QDate& date)
{
    // Excel's day serial, counted from 1899-12-30; e.g. 1900-01-01 gives 2.
    return int(QDate(1899, 12, 30).daysTo(date));
}

} // namespace tramonel::test
