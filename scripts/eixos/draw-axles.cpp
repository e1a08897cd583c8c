// Draws the picture of each axle layout the program seeds: a top view of the vehicle,
// front to the left, driven axles in dark tyres, free axles in grey, steering axles
// outlined, with the layout's name under it. One PNG per layout, named after it.
//
//   tramonel-draw-axles OUTPUT_FOLDER

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

enum class Axle { Steer, Drive, Free };

struct AxleAt {
    double x; // metres from the unit's front
    Axle kind;
};

// One unit of a combination: a truck or tractor with its cab, a semitrailer, a dolly.
struct Unit {
    enum Kind { Truck, Trailer, Dolly } kind;
    double length;
    std::vector<AxleAt> axles;
    double gap = 0.6; // free space before the next unit
    bool fifthWheel = false; // carries the next unit's king pin
};

struct Layout {
    QString name;
    std::vector<Unit> units;
};

const QColor ink { 0x21, 0x21, 0x21 };
const QColor rail { 0x57, 0x57, 0x57 };
const QColor body { 0xF3, 0xF3, 0xF3 };
const QColor cab { 0x3A, 0x6E, 0xA5 };
const QColor freeTyre { 0x9A, 0x9A, 0x9A };

Unit truck(std::vector<AxleAt> axles, double length, bool fifthWheel = false)
{
    return { Unit::Truck, length, std::move(axles), 0.6, fifthWheel };
}

Unit trailer(int axles, double length, bool fifthWheel = false)
{
    Unit u { Unit::Trailer, length, {}, 0.6, fifthWheel };
    for (int i = 0; i < axles; ++i)
        u.axles.push_back({ length - 1.2 - 1.3 * (axles - 1 - i), Axle::Free });
    return u;
}

Unit dolly()
{
    return { Unit::Dolly, 3.4, { { 1.6, Axle::Free }, { 2.9, Axle::Free } }, 0.4, true };
}

std::vector<Layout> layouts()
{
    const AxleAt steer1 { 1.2, Axle::Steer };
    const Unit tractor64 = truck({ steer1, { 4.4, Axle::Drive }, { 5.7, Axle::Drive } }, 6.6, true);
    return {
        { "4X2", { truck({ steer1, { 5.4, Axle::Drive } }, 7.5) } },
        { "6X2", { truck({ steer1, { 5.2, Axle::Drive }, { 6.5, Axle::Free } }, 8.2) } },
        { "6X4", { truck({ steer1, { 5.2, Axle::Drive }, { 6.5, Axle::Drive } }, 8.2) } },
        { "8X2", { truck({ steer1, { 2.6, Axle::Steer }, { 6.4, Axle::Drive }, { 7.7, Axle::Free } }, 9.4) } },
        { "8X4", { truck({ steer1, { 2.6, Axle::Steer }, { 6.4, Axle::Drive }, { 7.7, Axle::Drive } }, 9.4) } },
        { "CARRETA 2 EIXOS", { trailer(2, 12.5) } },
        { "CARRETA 3 EIXOS", { trailer(3, 14.0) } },
        { "BITREM", { tractor64, trailer(2, 9.0, true), trailer(2, 9.0) } },
        { "RODOTREM", { tractor64, trailer(2, 9.5), dolly(), trailer(2, 9.5) } },
    };
}

// Half the track of the wheels and of the unit's outline, in metres.
constexpr double track = 1.05;
constexpr double halfWidth = 1.3;

void drawTyre(QPainter& p, double cx, double cy, double scale, Axle kind)
{
    const QRectF tyre(cx - 0.55 * scale, cy - 0.17 * scale, 1.1 * scale, 0.34 * scale);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(kind == Axle::Free ? freeTyre : (kind == Axle::Drive ? ink : Qt::white));
    p.drawRoundedRect(tyre, 3, 3);
}

void drawAxle(QPainter& p, double x, double mid, double scale, Axle kind)
{
    p.setPen(QPen(ink, 2.5));
    p.drawLine(QPointF(x, mid - track * scale), QPointF(x, mid + track * scale));
    // Steering axles have single tyres, the others twin tyres on each side.
    const std::vector<double> offsets
        = kind == Axle::Steer ? std::vector<double> { track } : std::vector<double> { track - 0.2, track + 0.2 };
    for (double side : { -1.0, 1.0 })
        for (double o : offsets)
            drawTyre(p, x, mid + side * o * scale, scale, kind);
    if (kind == Axle::Drive) {
        // The differential in the middle of a driven axle.
        p.setPen(QPen(ink, 1));
        p.setBrush(rail);
        p.drawEllipse(QPointF(x, mid), 0.22 * scale, 0.22 * scale);
    }
}

void drawUnit(QPainter& p, const Unit& u, double left, double mid, double scale)
{
    const double w = halfWidth * scale;
    const double right = left + u.length * scale;
    if (u.kind == Unit::Truck) {
        // Frame rails, then the cab over the front.
        p.setPen(Qt::NoPen);
        p.setBrush(rail);
        p.drawRect(QRectF(left + 0.3 * scale, mid - 0.55 * scale, (u.length - 0.3) * scale, 0.18 * scale));
        p.drawRect(QRectF(left + 0.3 * scale, mid + 0.37 * scale, (u.length - 0.3) * scale, 0.18 * scale));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(cab);
        p.drawRoundedRect(QRectF(left, mid - w, 2.2 * scale, 2 * w), 6, 6);
        p.setBrush(QColor(0xDD, 0xE8, 0xF3));
        p.drawRoundedRect(QRectF(left + 0.15 * scale, mid - w + 0.2 * scale, 0.45 * scale, 2 * w - 0.4 * scale), 3, 3);
    } else {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(body);
        p.drawRect(QRectF(left, mid - w, u.length * scale, 2 * w));
        if (u.kind == Unit::Dolly) {
            // The drawbar reaching forward to the unit ahead.
            p.setPen(QPen(ink, 2.5));
            p.drawLine(QPointF(left, mid), QPointF(left - (u.gap + 0.6) * scale, mid));
        } else {
            // The king pin near the front.
            p.setPen(QPen(ink, 1));
            p.setBrush(ink);
            p.drawEllipse(QPointF(left + 0.9 * scale, mid), 0.12 * scale, 0.12 * scale);
        }
    }
    for (const AxleAt& a : u.axles)
        drawAxle(p, left + a.x * scale, mid, scale, a.kind);
    if (u.fifthWheel) {
        const double at = u.kind == Unit::Truck ? right - 1.4 * scale : right - 0.5 * scale;
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(0xCA, 0xCA, 0xCA));
        p.drawEllipse(QPointF(at, mid), 0.45 * scale, 0.45 * scale);
    }
}

void drawLegend(QPainter& p, double x, double y)
{
    const std::pair<Axle, const char*> items[]
        = { { Axle::Drive, "tração" }, { Axle::Free, "livre" }, { Axle::Steer, "direcional" } };
    QFont f = p.font();
    f.setPointSizeF(9);
    p.setFont(f);
    for (const auto& [kind, text] : items) {
        drawTyre(p, x + 10, y, 18, kind);
        p.setPen(ink);
        p.drawText(QPointF(x + 24, y + 4), QString::fromUtf8(text));
        x += 40 + p.fontMetrics().horizontalAdvance(QString::fromUtf8(text));
    }
}

QImage draw(const Layout& l)
{
    const QSize size(640, 300);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    double metres = 0;
    for (const Unit& u : l.units)
        metres += u.length + u.gap;
    metres -= l.units.back().gap;
    // A single truck is drawn at the same scale as a long combination would allow it,
    // up to a limit, so short layouts do not look huge.
    const double scale = std::min(38.0, (size.width() - 60) / metres);
    const double mid = 120;
    double left = (size.width() - metres * scale) / 2;
    for (const Unit& u : l.units) {
        drawUnit(p, u, left, mid, scale);
        left += (u.length + u.gap) * scale;
    }

    QFont title = p.font();
    title.setPointSizeF(16);
    title.setBold(true);
    p.setFont(title);
    p.setPen(ink);
    p.drawText(QRectF(0, 200, size.width(), 36), Qt::AlignCenter, l.name);
    drawLegend(p, size.width() / 2.0 - 130, 262);
    p.setPen(QPen(QColor(0xCA, 0xCA, 0xCA), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "não foi possível criar %s\n", argv[1]);
        return 1;
    }
    for (const Layout& l : layouts()) {
        const QString file = out.filePath(l.name + ".png");
        if (!draw(l).save(file)) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
