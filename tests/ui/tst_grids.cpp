/*
 * Qt Test cases for the grid helpers: cell formatting by CellFormat, the zebra delegate, the
 * footer that totals columns under a table, banded headers and automatic column widths. Each slot
 * builds a small model (a QStandardItemModel filled by row(), an in-memory SQLite query, or
 * PagedModel), attaches it to a QTableView, FooterGridView or BandedGridView, and compares the
 * texts, geometry or pixels the widgets produce. Slots that check geometry or colours show the
 * widget and wait for it to be exposed or active before measuring. Expected texts use Brazilian
 * formatting: dot for thousands, comma for decimals, R$ for money.
 */
#include "ui/BandedHeaderView.h"
#include "ui/FooterGridView.h"
#include "ui/FooterTotal.h"
#include "ui/Grid.h"
#include "ui/Zebra.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace tramonel::ui;

// Lets CellFormat be held in a QVariant, which QTest::addColumn and QFETCH need for the
// cellFormats table.
Q_DECLARE_METATYPE(tramonel::ui::CellFormat)

namespace {

// Builds one three-column row: the plate as text, and value and quantity set through setData so
// numbers, null variants and strings keep their own type. The items have no parent; appendRow
// gives their ownership to the model.
QList<QStandardItem*> row(const QString& plate, const QVariant& value, const QVariant& quantity)
{
    auto* a = new QStandardItem(plate);
    auto* b = new QStandardItem;
    b->setData(value, Qt::EditRole);
    auto* c = new QStandardItem;
    c->setData(quantity, Qt::EditRole);
    return { a, b, c };
}

// Scans every pixel of rect, both edges included, and stops at the first whose RGB equals colour;
// rgb() reports alpha as opaque, so transparency plays no part in the match.
bool imageHasColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

// A list read in pages (three rows of 1,00 each, up to nine) that may know the total of
// its second column without them.
class PagedModel : public QAbstractTableModel {
public:
    // total is what headerData returns for FooterTotalRole on column 1; the "not supplied" case
    // passes an invalid QVariant.
    explicit PagedModel(const QVariant& total)
        : total_(total)
    {
    }
    // Counts fetchMore calls, so a test can tell whether the footer made the model read further
    // pages.
    int fetches = 0;

    // Replaces the total and announces it through headerDataChanged for column 1 only, without
    // changing any row.
    void setTotal(const QVariant& total)
    {
        total_ = total;
        emit headerDataChanged(Qt::Horizontal, 1, 1);
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    // Every row holds P<row> in column 0 and 1.0 in column 1, so summing all nine rows gives 9,00.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return index.column() == 1 ? QVariant(1.0) : QVariant(QString("P%1").arg(index.row()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the horizontal header of column 1 answers FooterTotalRole; every other request
        // falls back to the default header data.
        if (role == FooterTotalRole && orientation == Qt::Horizontal && section == 1)
            return total_;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // True until nine rows are loaded: from the starting three, two fetches reach nine.
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && rows_ < 9; }
    void fetchMore(const QModelIndex&) override
    {
        ++fetches;
        // Announces the next three rows, e.g. from 3 rows the range 3..5, making six.
        beginInsertRows({}, rows_, rows_ + 2);
        rows_ += 3;
        endInsertRows();
    }

private:
    QVariant total_;
    int rows_ = 3;
};

// Left edge of a logical column in viewport coordinates, which already reflects scrolling, hidden
// columns and moved sections.
int sectionsLeft(const QHeaderView* header, int logical)
{
    return header->sectionViewportPosition(logical);
}

} // namespace

// Each private slot is one case; a slot ending in _data fills the rows that QFETCH reads in the
// slot of the same name.
class GridsTest : public QObject {
    Q_OBJECT

private slots:
    void cellFormats_data();
    void cellFormats();
    void columnFormatsSurviveZebra();
    void zebraColoursWithFirstRowSelected();
    void footerSumsFollowTheModel();
    void footerFollowsColumnsAndScrolling();
    void footerCoversRowsNotFetchedYet();
    void footerTakesTotalsTheModelSupplies_data();
    void footerTakesTotalsTheModelSupplies();
    void bandsSpanTheirVisibleColumns();
    void clickOnBandIsNotAColumnClick();
    void columnsUseTheWidthTheGridHas();
};

void GridsTest::cellFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<CellFormat>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("money") << QVariant(1234.5) << CellFormat::Money << "R$ 1.234,50";
    QTest::newRow("number") << QVariant(1234567.891) << CellFormat::Number << "1.234.567,89";
    QTest::newRow("integer") << QVariant(1234.6) << CellFormat::Integer << "1.235";
    // A number arriving as text with a dot, as a database engine can hand it back, is still read
    // as a number and reformatted.
    QTest::newRow("number as engine text") << QVariant("1234.5") << CellFormat::Number << "1.234,50";
    // A double-typed QVariant with no value formats as empty, while the zero in the next row shows
    // as 0,00.
    QTest::newRow("null number is blank") << QVariant(QMetaType(QMetaType::Double)) << CellFormat::Money << "";
    QTest::newRow("zero is not blank") << QVariant(0) << CellFormat::Number << "0,00";
    // SQLite keeps dates as text; under Date the time part is dropped.
    QTest::newRow("date from SQLite text") << QVariant("2024-03-12 00:00:00") << CellFormat::Date << "12/03/2024";
    QTest::newRow("date from date") << QVariant(QDate(2024, 1, 5)) << CellFormat::Date << "05/01/2024";
    // A DateTime at midnight shows only the date; the next row shows the time, with seconds.
    QTest::newRow("date-time at midnight") << QVariant("2024-03-12 00:00:00") << CellFormat::DateTime << "12/03/2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 12), QTime(14, 5))) << CellFormat::DateTime
                               << "12/03/2024 14:05:00";
    QTest::newRow("text") << QVariant("ABC-1234") << CellFormat::Text << "ABC-1234";
}

void GridsTest::cellFormats()
{
    QFETCH(QVariant, value);
    QFETCH(CellFormat, format);
    QFETCH(QString, expected);
    QCOMPARE(formatCell(value, format), expected);
}

// The formats of column 1, set before ZebrarGrid, and of column 2, set after it, must both reach
// the zebra delegate.
void GridsTest::columnFormatsSurviveZebra()
{
    QStandardItemModel model(0, 3);
    model.appendRow(row("ABC1234", 1234.5, 3.0));
    QTableView view;
    view.setModel(&model);
    setColumnFormat(&view, 1, CellFormat::Money);
    ZebrarGrid(&view);
    setColumnFormat(&view, 2, CellFormat::Integer);
    // A null cast would mean ZebrarGrid did not install a ZebraDelegate as the view's item
    // delegate.
    auto* zebra = qobject_cast<ZebraDelegate*>(view.itemDelegate());
    QVERIFY(zebra);
    QCOMPARE(zebra->cellText(model.index(0, 0)), QString("ABC1234"));
    QCOMPARE(zebra->cellText(model.index(0, 1)), QString("R$ 1.234,50"));
    // 3.0 under Integer shows as 3, with no decimals.
    QCOMPARE(zebra->cellText(model.index(0, 2)), QString("3"));
}

// Paints three rows and reads the pixels back: row 0, selected, uses the selection colours, rows 1
// and 2 use their row colours, and the red background the model asks for in column 0 does not
// show.
void GridsTest::zebraColoursWithFirstRowSelected()
{
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 1), QString(6, QChar(0x2588))); // solid blocks: the font colour
        model.setData(model.index(r, 0), QColor(Qt::red), Qt::BackgroundRole); // overruled
    }
    QTableView view;
    // A large font and 40 px rows leave enough pixels inside each cell to sample text and
    // background apart.
    QFont big = view.font();
    big.setPixelSize(24);
    view.setFont(big);
    view.verticalHeader()->setDefaultSectionSize(40);
    view.setModel(&model);
    view.setColumnWidth(0, 80);
    view.setColumnWidth(1, 200);
    // Without grid lines, a point two pixels inside a cell's corner still belongs to the cell.
    view.setShowGrid(false);
    view.resize(400, 250);
    ZebrarGrid(&view);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectRow(0);
    view.show();
    // The window is activated and focused before the grab, so the selection is painted as in a
    // focused window.
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus(Qt::TabFocusReason); // the current cell must not be tinted by a focus frame
    view.setCurrentIndex(model.index(0, 0));

    // visualRect returns viewport coordinates, so they index this viewport image directly.
    const QImage image = view.viewport()->grab().toImage();
    const struct {
        int row;
        QColor background, font;
    } expected[] = {
        { 0, QColor(0x57, 0x57, 0x57), QColor(0xF5, 0xF5, 0xF5) },
        { 1, QColor(0xCA, 0xCA, 0xCA), QColor(0x21, 0x21, 0x21) },
        { 2, QColor(0xF3, 0xF3, 0xF3), QColor(0x21, 0x21, 0x21) },
    };
    for (const auto& e : expected) {
        const QRect empty = view.visualRect(model.index(e.row, 0));
        // Column 0 holds no text, so its centre and a point just inside its corner must both show
        // the row background.
        QCOMPARE(image.pixelColor(empty.center()).name(), e.background.name());
        QCOMPARE(image.pixelColor(empty.topLeft() + QPoint(2, 2)).name(), e.background.name());
        const QRect text = view.visualRect(model.index(e.row, 1));
        // Some pixel inside the column 1 cell must have the expected font colour, found among the
        // solid blocks.
        QVERIFY2(imageHasColour(image, text, e.font), qPrintable(QString("row %1 font").arg(e.row + 1)));
        // A point two pixels inside the right edge of the text cell must still be background, so
        // the background fills the whole cell.
        QCOMPARE(image.pixelColor(text.right() - 2, text.center().y()).name(), e.background.name());
    }
}

// Footer sums follow edits, inserted and removed rows, and a change of model; empty cells add
// nothing.
void GridsTest::footerSumsFollowTheModel()
{
    QStandardItemModel model(0, 3);
    model.appendRow(row("ABC1234", 1234.5, 10));
    model.appendRow(row("XYZ9876", 10.0, 2.25));
    model.appendRow(row("SEMVALOR", QVariant(), QVariant()));
    FooterGridView grid;
    grid.setModel(&model);
    grid.setFooterCaption(0, "Total");
    grid.setFooterSum(1, CellFormat::Money);
    grid.setFooterSum(2, CellFormat::Number);
    QCOMPARE(grid.footerText(0), QString("Total"));
    // 1234.5 + 10.0, with the empty third row adding nothing: R$ 1.244,50.
    QCOMPARE(grid.footerText(1), QString("R$ 1.244,50"));
    // 10 + 2.25 = 12,25.
    QCOMPARE(grid.footerText(2), QString("12,25"));

    model.setData(model.index(2, 1), 0.5);
    // The blank cell now holds 0.5: 1244.5 + 0.5 = 1245,00.
    QCOMPARE(grid.footerText(1), QString("R$ 1.245,00"));
    model.appendRow(row("NOVA", -45.0, QString("1,75"))); // a number kept as Brazilian text
    // 1245 − 45 = 1200 in column 1, and 12.25 + 1.75 (read from the text "1,75") = 14 in column 2.
    QCOMPARE(grid.footerText(1), QString("R$ 1.200,00"));
    QCOMPARE(grid.footerText(2), QString("14,00"));
    model.removeRow(0);
    // Removing the first row: 1200 − 1234.5 = −34.5, shown with the minus ahead of R$.
    QCOMPARE(grid.footerSum(1), -34.5);
    QCOMPARE(grid.footerText(1), QString("-R$ 34,50"));
    model.removeRows(0, model.rowCount());
    // With no rows the sum is zero, shown as R$ 0,00 rather than blank.
    QCOMPARE(grid.footerText(1), QString("R$ 0,00"));

    QStandardItemModel other(0, 3);
    other.appendRow(row("A", 7.0, 3));
    // The Money sum of column 1 set earlier still applies to the new model; only column 2 is set
    // again, as Integer.
    grid.setModel(&other);
    grid.setFooterSum(2, CellFormat::Integer);
    QCOMPARE(grid.footerText(1), QString("R$ 7,00"));
    QCOMPARE(grid.footerText(2), QString("3"));
    model.appendRow(row("OLD", 100.0, 1)); // the old model no longer counts
    QCOMPARE(grid.footerText(1), QString("R$ 7,00"));
}

void GridsTest::footerFollowsColumnsAndScrolling()
{
    QStandardItemModel model(0, 3);
    for (int i = 0; i < 5; ++i)
        model.appendRow(row("P", 1.0, 2.0));
    FooterGridView grid;
    grid.setModel(&model);
    grid.setFooterCaption(0, "Total");
    grid.setFooterSum(1, CellFormat::Number);
    grid.setFooterSum(2, CellFormat::Number);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.view();
    QHeaderView* header = view->horizontalHeader();
    QVERIFY(grid.footer()->isVisible());
    // The footer lies below the table inside the grid.
    QVERIFY(grid.footer()->y() >= view->geometry().bottom());

    // Each footer cell lies exactly under its column, wherever the column is.
    auto checkAligned = [&](int column) {
        // Both left edges are mapped into grid coordinates, because the footer cell and the column
        // belong to different widgets.
        const QRect cell = grid.footerCellRect(column);
        const QPoint footerLeft = grid.footer()->mapTo(&grid, cell.topLeft());
        const QRect colRect = view->visualRect(model.index(0, column));
        const QPoint columnLeft = view->viewport()->mapTo(&grid, colRect.topLeft());
        QCOMPARE(footerLeft.x(), columnLeft.x());
        QCOMPARE(cell.width(), header->sectionSize(column));
    };
    checkAligned(1);
    checkAligned(2);
    // Widening column 0 shifts columns 1 and 2 to the right; their footer cells must move with
    // them.
    header->resizeSection(0, 170);
    checkAligned(1);
    checkAligned(2);

    view->setColumnHidden(2, false);
    // A hidden column's footer cell has no area, while its sum is still kept.
    view->setColumnHidden(1, true);
    QVERIFY(grid.footerCellRect(1).isEmpty());
    QCOMPARE(grid.footerText(1), QString("5,00")); // still computed, just not shown
    checkAligned(2);
    view->setColumnHidden(1, false);
    // moveSection takes visual indices; the visual order is still 0, 1, 2 here, so column 2 goes
    // first.
    header->moveSection(2, 0);
    checkAligned(1);
    checkAligned(2);

    // Wide columns: the footer scrolls with the rows.
    header->resizeSection(1, 600);
    QApplication::processEvents();
    // The grid's own bar sits under the footer and drives the rows.
    const auto bars = grid.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(bars.size(), 1);
    QScrollBar* bar = bars.first();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->y() >= grid.footer()->geometry().bottom());
    // The grid's bar has the same range as the table's own bar, and setting it scrolls the table,
    // checked next.
    QCOMPARE(bar->maximum(), view->horizontalScrollBar()->maximum());
    const int before = grid.footerCellRect(1).x();
    bar->setValue(bar->maximum());
    QCOMPARE(view->horizontalScrollBar()->value(), bar->maximum());
    // Scrolled to the end, the footer cell moves left together with its column.
    QVERIFY(grid.footerCellRect(1).x() < before);
    checkAligned(1);
    header->resizeSection(1, 60);
    QApplication::processEvents();
    // At 60 px everything fits again and the bar hides.
    QVERIFY(!bar->isVisible());

    // With bands over the columns the footer follows the new header.
    auto* banded = new BandedHeaderView(view);
    // The footer must track the sections of the replacing header from now on.
    grid.setHorizontalHeader(banded);
    // One band, Valores, over columns 1 to 2, both included.
    banded->setBands({ { "Valores", 1, 2 } });
    header = banded;
    banded->resizeSection(0, 90);
    banded->resizeSection(1, 130);
    checkAligned(1);
    checkAligned(2);
}

// The footer over a QSqlQueryModel must sum all 1000 rows, not only the first batch fetched: 1000
// × 0.5 = 500,00.
void GridsTest::footerCoversRowsNotFetchedYet()
{
    // A named connection, so it can be removed at the end without touching the default one.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "footer");
    db.setDatabaseName(":memory:");
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec("create table t (valor numeric)"));
        QVERIFY(db.transaction());
        QVERIFY(q.prepare("insert into t values (:v)"));
        for (int i = 1; i <= 1000; ++i) {
            q.bindValue(":v", 0.5);
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        QSqlQueryModel model;
        model.setQuery("select valor from t", db);
        QVERIFY(model.canFetchMore()); // the model holds only the first batch
        FooterGridView grid;
        grid.setModel(&model);
        grid.setFooterSum(0, CellFormat::Number);
        QCOMPARE(grid.footerText(0), QString("500,00"));
    }
    db.close();
    // The last QSqlDatabase handle is dropped before removeDatabase, which otherwise warns that
    // the connection is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("footer");
}

void GridsTest::footerTakesTotalsTheModelSupplies_data()
{
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<bool>("throughProxy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("fetches");
    QTest::newRow("supplied") << QVariant(1234.5) << false << "R$ 1.234,50" << 0;
    // The sorting proxy must pass the column's header total through to the footer.
    QTest::newRow("supplied through a sorting proxy") << QVariant(1234.5) << true << "R$ 1.234,50" << 0;
    QTest::newRow("zero supplied") << QVariant(0.0) << false << "R$ 0,00" << 0;
    // pendingFooterTotal() marks a total not ready yet: the footer shows nothing and reads no
    // further pages.
    QTest::newRow("on its way") << pendingFooterTotal() << false << "" << 0;
    QTest::newRow("on its way through a sorting proxy") << pendingFooterTotal() << true << "" << 0;
    // No total from the model: the footer reads every page, two fetches from 3 to 9 rows, and sums
    // 9 × 1,00.
    QTest::newRow("not supplied: every row summed") << QVariant() << false << "R$ 9,00" << 2;
}

void GridsTest::footerTakesTotalsTheModelSupplies()
{
    QFETCH(QVariant, total);
    QFETCH(bool, throughProxy);
    QFETCH(QString, shown);
    QFETCH(int, fetches);
    PagedModel model(total);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    FooterGridView grid;
    // The cast gives both branches of the conditional one pointer type.
    grid.setModel(throughProxy ? static_cast<QAbstractItemModel*>(&proxy) : &model);
    grid.setFooterCaption(0, "Total");
    grid.setFooterSum(1, CellFormat::Money);
    // Rows taller than the window: the table itself has no reason to ask for more.
    grid.view()->verticalHeader()->setDefaultSectionSize(150);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Painting the footer now makes any total it reads while painting happen before the checks.
    grid.footer()->repaint();

    QCOMPARE(grid.footerText(1), shown);
    QCOMPARE(model.fetches, fetches);
    // The summed column is aligned right and the caption column left.
    QCOMPARE(grid.footerAlignment(1), Qt::AlignRight);
    QCOMPARE(grid.footerAlignment(0), Qt::AlignLeft);

    // A new total is taken when the model says so, still without reading rows.
    model.setTotal(50.0);
    // The new total arrives through headerDataChanged; fetches stays unchanged, also in the case
    // that summed rows before.
    QCOMPARE(grid.footerText(1), QString("R$ 50,00"));
    QCOMPARE(model.fetches, fetches);
}

void GridsTest::bandsSpanTheirVisibleColumns()
{
    QStandardItemModel model(2, 7);
    BandedGridView view;
    view.setModel(&model);
    view.setBands({ { "Veiculo", 0, 2 }, { "Documentação", 3, 5 } }); // column 6 has no band
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    BandedHeaderView* header = view.bandedHeader();
    for (int c = 0; c < 7; ++c)
        header->resizeSection(c, 60 + 10 * c);

    QVERIFY(header->bandHeight() > 0);
    // The header stacks a band strip over the titles, so it is at least two band heights tall,
    // less a 4 px margin.
    QVERIFY(header->height() >= 2 * header->bandHeight() - 4);
    QCOMPARE(header->bandOf(6), -1);
    // Band 0 covers columns 0–2: 60 + 70 + 80 = 210 px from x 0, in the strip at the top.
    QCOMPARE(header->bandRects(0), QList<QRect>({ QRect(0, 0, 60 + 70 + 80, header->bandHeight()) }));
    QCOMPARE(header->bandRects(1),
        QList<QRect>({ QRect(sectionsLeft(header, 3), 0, 90 + 100 + 110, header->bandHeight()) }));

    view.setColumnHidden(1, true);
    // Hiding column 1 narrows band 0 to 60 + 80 = 140, and band 1 then starts at 140.
    QCOMPARE(header->bandRects(0), QList<QRect>({ QRect(0, 0, 60 + 80, header->bandHeight()) }));
    QCOMPARE(header->bandRects(1).first().x(), 140);
    header->resizeSection(0, 100);
    // Column 0 at 100 px: band 0 is 100 + 80 = 180, and band 1 moves to 180.
    QCOMPARE(header->bandRects(0).first().width(), 180);
    QCOMPARE(header->bandRects(1).first().x(), 180);

    for (int c = 3; c <= 5; ++c)
        view.setColumnHidden(c, true);
    // A band whose columns are all hidden has no rect.
    QVERIFY(header->bandRects(1).isEmpty());
    for (int c = 3; c <= 5; ++c)
        view.setColumnHidden(c, false);

    // Moving a column of the second band to the front splits that band.
    header->moveSection(header->visualIndex(4), 0);
    const auto split = header->bandRects(1);
    QCOMPARE(split.size(), 2);
    // The first piece is column 4 alone, 100 px wide, at x 0.
    QCOMPARE(split.at(0), QRect(0, 0, 100, header->bandHeight()));
}

void GridsTest::clickOnBandIsNotAColumnClick()
{
    QStandardItemModel model(2, 3);
    BandedGridView view;
    view.setModel(&model);
    view.setBands({ { "Veiculo", 0, 1 } });
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    BandedHeaderView* header = view.bandedHeader();
    QSignalSpy clicked(header, &QHeaderView::sectionClicked);
    const int x = header->sectionViewportPosition(0) + header->sectionSize(0) / 2;
    // A click in the band strip over column 0 is not reported as a section click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->bandHeight() / 2));
    QCOMPARE(clicked.size(), 0);
    // A click near the bottom of the header, on the title itself, is a click on column 0.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() - 4));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 0);
    // A column without a band is clicked anywhere in its title.
    const int x2 = header->sectionViewportPosition(2) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x2, 3));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 2);
}

// Too wide: the texts give up their extra width, never below their titles, and amounts
// keep theirs; wider again: the widths given come back, and the last text takes the rest.
void GridsTest::columnsUseTheWidthTheGridHas()
{
    QStandardItemModel model(3, 4);
    QTableView view;
    view.setModel(&model);
    // Each entry gives column, title, format and the width asked for.
    setupGrid(&view,
        { { 0, "Placa", CellFormat::Text, 300 }, { 1, "R$ Valor", CellFormat::Money, 150 },
            { 2, "Histórico", CellFormat::Text, 500 }, { 3, "Data", CellFormat::Date, 120 } });
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QHeaderView* h = view.horizontalHeader();
    // QTRY_ waits for the resize to reach the header; the sections must then fill the viewport
    // exactly, leaving no scroll range.
    QTRY_COMPARE(h->length(), view.viewport()->width());
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(h->sectionSize(1), 150);
    QCOMPARE(h->sectionSize(3), 120);
    QVERIFY(h->sectionSize(2) > h->sectionSize(0)); // the longer text gives up in proportion
    QVERIFY(h->sectionSize(0) < 300);

    view.resize(260, 200); // narrower than amounts and titles: a scroll bar, titles whole
    QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0);
    // Column 0 shrinks no further than its title's size hint.
    QCOMPARE(h->sectionSize(0), h->sectionSizeHint(0));
    QCOMPARE(h->sectionSize(1), 150);

    view.resize(1400, 200);
    // With room again column 0 gets its 300 px back, and the money and date columns keep theirs.
    QTRY_COMPARE(h->sectionSize(0), 300);
    QCOMPARE(h->sectionSize(1), 150);
    QCOMPARE(h->sectionSize(3), 120);
    QCOMPARE(h->length(), view.viewport()->width()); // "Histórico" takes the rest
    QVERIFY(h->sectionSize(2) > 500);
}

// Creates the application object and runs every private slot of GridsTest.
QTEST_MAIN(GridsTest)
#include "tst_grids.moc"
