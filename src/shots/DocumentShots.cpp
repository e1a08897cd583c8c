#include "app/Screens.h"
#include "shots/ShotRegistry.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/DocumentStore.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace tramonel::shots {

using upkeep::DocumentStore;
using upkeep::VehicleDocument;

namespace {

// A scanned page, as a clerk's scanner gives it.
QByteArray scannedPage()
{
    QImage page(420, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawText(QRect(0, 40, 420, 40), Qt::AlignCenter, "CERTIFICADO DE REGISTRO E LICENCIAMENTO");
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return bytes;
}

// A few documents of the first vehicle, one of them expired and one with its scan; the
// one with the scan is opened for editing.
QImage documentsShot(app::Screens& screens)
{
    const QVariant vehicle = screens.db().scalar("SELECT MIN(codveiculo) FROM veiculo");
    const DocumentStore store(screens.db());
    const QDate today = QDate::currentDate();
    const auto type = [&](const char* name) { return store.typeByName(name).value_or(0); };
    qint64 withScan = 0;
    if (vehicle.isValid() && !vehicle.isNull()) {
        const qint64 v = vehicle.toLongLong();
        withScan = store.insert({ v, type("CRLV"), "01234567890", today.addMonths(-3), today.addMonths(9), 185.72,
            "PAGO NO BANCO", upkeep::ScannedFile { "crlv.png", scannedPage() } });
        store.insert({ v, type("IPVA"), "2026/0001", today.addMonths(-3), today.addMonths(1), 4321.5, "COTA ÚNICA",
            std::nullopt });
        store.insert({ v, type("SEGURO"), "APÓLICE 778899", today.addYears(-1), today.addDays(-5), 12900, "RENOVAR",
            std::nullopt });
    }
    upkeep::Tf_CDocumentacao* screen = screens.f_CDocumentacao();
    if (withScan == 0 || !screen->openEdit(withScan))
        screen->openNew();
    screen->show();
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    const QImage shot = grabWindow(screen);
    screen->hide();
    return shot;
}

const ScreenShots documents("f_CDocumentacao", [](app::Screens&) {
    return ShotList { { "f_CDocumentacao", documentsShot } };
});

} // namespace

} // namespace tramonel::shots
