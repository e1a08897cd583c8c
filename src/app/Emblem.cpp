#include "app/Emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tramonel::app {

void paintEmblem(QPainter& p, const QRectF& box, const QColor& color)
{
    const qreal side = qMin(box.width(), box.height());
    const QRectF ring(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QPen ringPen(color, side * 0.045);
    p.setPen(ringPen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03));

    // Everything inside is clipped to the ring.
    QPainterPath inner;
    inner.addEllipse(ring.adjusted(side * 0.09, side * 0.09, -side * 0.09, -side * 0.09));
    p.setClipPath(inner);

    const qreal horizon = ring.top() + side * 0.52;
    const qreal cx = ring.center().x();
    // Sun over the horizon.
    QColor sun = color;
    sun.setAlphaF(color.alphaF() * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(cx + side * 0.16, horizon - side * 0.12), side * 0.08, side * 0.08);
    // Ground line.
    p.setPen(QPen(color, side * 0.02));
    p.drawLine(QPointF(ring.left(), horizon), QPointF(ring.right(), horizon));
    // Road narrowing to the horizon.
    QPainterPath road;
    road.moveTo(cx - side * 0.03, horizon);
    road.lineTo(cx + side * 0.03, horizon);
    road.lineTo(cx + side * 0.32, ring.bottom());
    road.lineTo(cx - side * 0.32, ring.bottom());
    road.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(road);
    // Centre dashes, larger as they come closer.
    QColor dash = color;
    dash.setHsl(dash.hue(), dash.saturation(), dash.lightness() < 128 ? 235 : 40, dash.alpha());
    p.setBrush(dash);
    qreal y = horizon + side * 0.04;
    qreal len = side * 0.035;
    while (y < ring.bottom()) {
        const qreal t = (y - horizon) / (ring.bottom() - horizon);
        const qreal w = side * (0.006 + 0.02 * t);
        p.drawRect(QRectF(cx - w / 2, y, w, len));
        y += len * 2.1;
        len *= 1.45;
    }
    p.restore();
}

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
    paintEmblem(p, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), QColor(255, 255, 255, 230));

    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 235));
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
    const qreal side = qMin(width(), height()) * 0.38;
    const QRectF box(width() / 2.0 - side / 2, height() / 2.0 - side / 2 - side * 0.1, side, side);
    paintEmblem(p, box, QColor(0x0b, 0x3d, 0x6e, 28));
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
