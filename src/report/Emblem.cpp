/*
 * Paints a road running to a horizon under a sun inside a ring, fitted to the largest square
 * centred in the given box, and renders it once into an image. Every measure is a fraction of that
 * square's side, so the drawing keeps its proportions at any size. paintEmblem saves the painter
 * before it draws and restores it after, so the caller's pen, brush, clip and render hints are
 * left as they were.
 */
#include "report/Emblem.h"

#include <QPainter>
#include <QPainterPath>

namespace tramonel::report {

void paintEmblem(QPainter& p, const QRectF& box, const QColor& color)
{
    // For example, a 300 × 200 box gives a 200-wide square centred in it.
    const qreal side = qMin(box.width(), box.height());
    const QRectF ring(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QPen ringPen(color, side * 0.045);
    p.setPen(ringPen);
    p.setBrush(Qt::NoBrush);
    // The ring is inset by 3% of the side while its pen is 4.5% wide, so half the stroke (2.25%)
    // stays inside the square.
    p.drawEllipse(ring.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03));

    // Everything inside is clipped to the ring.
    QPainterPath inner;
    // The clip is inset 9%, inside the ring's stroke, so the ground, road and dashes cannot cover
    // the ring.
    inner.addEllipse(ring.adjusted(side * 0.09, side * 0.09, -side * 0.09, -side * 0.09));
    p.setClipPath(inner);

    // The horizon sits just below the centre, at 52% of the side.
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
    // Keeps the hue, saturation and alpha but sets the lightness to 235 for dark colours and 40
    // for light ones, so the dashes stand out against the road.
    dash.setHsl(dash.hue(), dash.saturation(), dash.lightness() < 128 ? 235 : 40, dash.alpha());
    p.setBrush(dash);
    qreal y = horizon + side * 0.04;
    qreal len = side * 0.035;
    // Each dash is 1.45 times longer than the one before, with a gap of 1.1 times its length. The
    // width grows from 0.6% to 2.6% of the side as t runs from 0 to 1. The last dash may run past
    // the bottom, and the clip cuts it off.
    while (y < ring.bottom()) {
        const qreal t = (y - horizon) / (ring.bottom() - horizon);
        const qreal w = side * (0.006 + 0.02 * t);
        p.drawRect(QRectF(cx - w / 2, y, w, len));
        y += len * 2.1;
        len *= 1.45;
    }
    p.restore();
}

QImage reportEmblem()
{
    // The image is a 240-pixel square filled transparent, so only the emblem's strokes show on the
    // page.
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintEmblem(p, QRectF(0, 0, 240, 240), QColor(0x0b, 0x3d, 0x6e));
    return image;
}

} // namespace tramonel::report
