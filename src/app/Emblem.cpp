/*
 * Paints two decorative backgrounds. The login panel gets a blue gradient, a soft glow, a white
 * emblem and the name with a subtitle. The menu background gets a light gradient with the emblem
 * and name drawn almost transparent. Every size is taken from the widget's width and height on
 * each paint.
 */
#include "app/Emblem.h"

#include "report/Emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace tramonel::app {

LoginArt::LoginArt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("Image1");
}

void LoginArt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0x0b, 0x3d, 0x6e));
    g.setColorAt(1, QColor(0x17, 0x75, 0x84));
    p.fillRect(rect(), g);

    // A faint glow behind the emblem.
    const QPointF centre(width() / 2.0, height() * 0.42);
    QRadialGradient glow(centre, width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 40));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect(), glow);

    const qreal side = width() * 0.56;
    report::paintEmblem(
        p, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), QColor(255, 255, 255, 230));

    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 235));
    // The name box starts 12 pixels below the emblem's bottom edge and is 28 high; the subtitle
    // reuses that box moved 26 pixels down.
    const QRectF nameBox(0, centre.y() + side / 2 + 12, width(), 28);
    p.drawText(nameBox, Qt::AlignCenter, QStringLiteral("TRAMONEL"));

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(nameBox.translated(0, 26), Qt::AlignCenter, QStringLiteral("Frota, viagens e finanças"));
}

MenuBackground::MenuBackground(QWidget* parent)
    : QWidget(parent)
{
}

void MenuBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, QColor(0xf4, 0xf6, 0xf9));
    g.setColorAt(1, QColor(0xdc, 0xe4, 0xee));
    p.fillRect(rect(), g);
    // The emblem side is 38% of the shorter dimension, and its box is raised by a tenth of that
    // side. For an 800x600 window, side = 228 and the box top = 300 - 114 - 22.8 = 163.2.
    const qreal side = qMin(width(), height()) * 0.38;
    const QRectF box(width() / 2.0 - side / 2, height() / 2.0 - side / 2 - side * 0.1, side, side);
    report::paintEmblem(p, box, QColor(0x0b, 0x3d, 0x6e, 28));
    QFont f = font();
    f.setPointSizeF(side / 7);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 125);
    p.setFont(f);
    p.setPen(QColor(0x0b, 0x3d, 0x6e, 36));
    p.drawText(QRectF(0, box.bottom() + side * 0.04, width(), side * 0.3), Qt::AlignHCenter | Qt::AlignTop,
        QStringLiteral("TRAMONEL"));
}

} // namespace tramonel::app
