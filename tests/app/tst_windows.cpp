#include "MenuScreens.h"
#include "report/PreviewWindow.h"
#include "support/AppHarness.h"
#include "ui/Modality.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace tramonel;
using test::App;
using test::ScreenKind;

namespace {

// The office laptop: a 1366×768 screen less a 40 px taskbar.
constexpr int screenWidth = 1366;
constexpr int freeHeight = 728;

QString describe(const QRect& r)
{
    return QString("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A grid whose column titles fit its width shows every column without a horizontal scroll.
QString gridProblem(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    int titles = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            titles += header->sectionSizeHint(c);
    if (titles <= grid->viewport()->width() && grid->horizontalScrollBar()->maximum() > 0)
        return QString("%1 scrolls sideways (%2 px of columns in %3 px)")
            .arg(grid->objectName())
            .arg(header->length())
            .arg(grid->viewport()->width());
    return {};
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::Modality::setNonBlocking(true);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(area.size(), QSize(screenWidth, freeHeight));
    }

    // Every window fits the free area, opens centred over the menu (as far as the screen
    // allows) and its grids use the width they have.
    void everyScreenFitsAndSitsOverTheMenu_data()
    {
        test::addMenuScreenRows(ScreenKind::Registration, ScreenKind::List, ScreenKind::Other);
    }
    void everyScreenFitsAndSitsOverTheMenu()
    {
        QFETCH(QString, instance);
        App a;
        a.logIn("ANA", "S3NHA");
        QWidget* menu = a.menu();
        QTRY_VERIFY(menu->isActiveWindow());
        auto* screen = qobject_cast<QWidget*>(a.screens->instance(instance));
        QVERIFY(screen);
        ui::Modality::showModeless(screen);
        QTRY_VERIFY(screen->isVisible());

        const QRect area = screen->screen()->availableGeometry();
        QVERIFY2(area.contains(screen->frameGeometry()),
            qPrintable(describe(screen->frameGeometry()) + " outside " + describe(area)));
        // Centred over the menu unless an edge of the screen stopped it; the frame is
        // guessed before the window has one, so a title bar's height is allowed.
        const QRect frame = screen->frameGeometry();
        const QPoint off = frame.center() - menu->frameGeometry().center();
        const bool stoppedX = frame.left() == area.left() || frame.right() == area.right();
        const bool stoppedY = frame.top() == area.top() || frame.bottom() == area.bottom();
        QVERIFY2((std::abs(off.x()) <= 20 || stoppedX) && (std::abs(off.y()) <= 20 || stoppedY),
            qPrintable(describe(frame) + " is not centred over the menu at " + describe(menu->frameGeometry())));
        for (const QTableView* grid : screen->findChildren<QTableView*>())
            if (grid->isVisible())
                QVERIFY2(gridProblem(grid).isEmpty(), qPrintable(gridProblem(grid)));
    }

    // The preview asks for more than the screen has; it is given what there is.
    void aTallPreviewFitsTheScreen()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        auto* preview = new report::PreviewWindow({}, a.menu());
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->resize(1200, 860);
        ui::Modality::showModal(preview);
        QTRY_VERIFY(preview->isVisible());
        const QRect area = preview->screen()->availableGeometry();
        QVERIFY2(area.contains(preview->frameGeometry()), qPrintable(describe(preview->frameGeometry())));
        preview->close();
    }

    // A window the user moved stays there when opened again.
    void aWindowOpenedAgainStaysWhereItWasPut()
    {
        App a;
        a.logIn("ANA", "S3NHA");
        auto* list = qobject_cast<QWidget*>(a.screens->instance("f_itemConsulta"));
        ui::Modality::showModeless(list);
        list->move(10, 20);
        list->close();
        ui::Modality::showModeless(list);
        QCOMPARE(list->pos(), QPoint(10, 20));
    }
};

// The offscreen platform is given the laptop's screen before the application starts.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QString(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screenWidth)
                   .arg(freeHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    TestWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windows.moc"
