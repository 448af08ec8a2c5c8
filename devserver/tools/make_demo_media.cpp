// Draws the demo salon's pictures (logo and three banners) into a media folder, laid out as
// the server serves them: <folder>/<image id>/<file>. Everything here is drawn from
// shapes; no outside artwork is used. Usage: make-demo-media DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

#include <cstdio>

namespace {

// One nail: a rounded, slightly tapered shape with a highlight, rotated about its base.
void drawNail(QPainter &p, QPointF base, qreal width, qreal length, qreal angle, QColor polish)
{
    // The path is built with its base on the origin and its tip toward negative y, so after
    // translate and rotate the angle in degrees turns the nail about its base; save and restore
    // keep that transform from reaching the caller.
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath nail;
    nail.moveTo(-width / 2, 0);
    nail.lineTo(-width * 0.42, -length * 0.75);
    // The sides narrow to 0.84 of the base width at three quarters of the length, and the curve's
    // control points at 1.02 lengths round off the tip.
    nail.cubicTo(-width * 0.40, -length * 1.02, width * 0.40, -length * 1.02, width * 0.42, -length * 0.75);
    nail.lineTo(width / 2, 0);
    nail.closeSubpath();
    // Shaded across the width, darker at both edges than in the middle, so the flat shape reads as
    // curved.
    QLinearGradient shade(-width / 2, 0, width / 2, 0);
    shade.setColorAt(0, polish.darker(125));
    shade.setColorAt(0.5, polish);
    shade.setColorAt(1, polish.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(nail);
    QPainterPath shine;
    shine.addRoundedRect(QRectF(-width * 0.22, -length * 0.82, width * 0.12, length * 0.55), width * 0.06, width * 0.06);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPath(shine);
    p.restore();
}

// Drawn in its own units around at and then scaled: the cap sits above the neck and the body spans
// y -78 to 42, so at lies near the lower middle of the body.
void drawBottle(QPainter &p, QPointF at, qreal scale, QColor polish)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    // cap
    QLinearGradient cap(-18, -150, 18, -150);
    cap.setColorAt(0, QColor(40, 40, 48));
    cap.setColorAt(0.5, QColor(90, 90, 100));
    cap.setColorAt(1, QColor(30, 30, 36));
    p.setBrush(cap);
    p.drawRoundedRect(QRectF(-18, -170, 36, 80), 6, 6);
    // neck and body
    QLinearGradient glass(-60, 0, 60, 0);
    glass.setColorAt(0, polish.darker(150));
    glass.setColorAt(0.35, polish.lighter(115));
    glass.setColorAt(1, polish.darker(170));
    p.setBrush(glass);
    p.drawRoundedRect(QRectF(-26, -95, 52, 20), 4, 4);
    p.drawRoundedRect(QRectF(-60, -78, 120, 120), 26, 26);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(-44, -64, 14, 84), 7, 7);
    p.restore();
}

// Each quadratic curve runs between two neighbouring tips with the centre as its control point, so
// the four sides bow inward into a four-pointed star of radius r.
void sparkle(QPainter &p, QPointF c, qreal r, QColor colour)
{
    QPainterPath star;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c, QPointF(c.x() + r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() + r));
    star.quadTo(c, QPointF(c.x() - r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() - r));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
}

void dots(QPainter &p, const QSize &size, QColor colour, int count, quint32 seed)
{
    // A fixed seed makes every run draw the same dots; radii run from 4 to 21 and alpha from 40 to
    // 129.
    QRandomGenerator random(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const qreal r = 4 + random.bounded(18);
        QColor c = colour;
        c.setAlpha(40 + random.bounded(90));
        p.setBrush(c);
        p.drawEllipse(QPointF(random.bounded(size.width()), random.bounded(size.height())), r, r);
    }
}

QImage logo()
{
    // Premultiplied ARGB filled transparent, so the corners outside the disc stay clear; the
    // 14-pixel white rim reaches radius 247, inside the 256 half-width.
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(200, 180), 330);
    disc.setColorAt(0, QColor(0xff, 0xb3, 0xc7));
    disc.setColorAt(1, QColor(0xc2, 0x18, 0x5b));
    p.setPen(QPen(QColor(255, 255, 255), 14));
    p.setBrush(disc);
    p.drawEllipse(QPointF(256, 256), 240, 240);
    // a rose of five petals, each a nail shape
    const QColor petals[] = {QColor(0xff, 0xf1, 0xf5), QColor(0xfc, 0xe4, 0xec), QColor(0xff, 0xf1, 0xf5),
                             QColor(0xfc, 0xe4, 0xec), QColor(0xff, 0xf1, 0xf5)};
    // Five petals at -60, -30, 0, 30 and 60 degrees, all from one base point; the small disc drawn
    // next covers where their bases meet.
    for (int i = 0; i < 5; ++i)
        drawNail(p, QPointF(256, 270), 92, 180, -60 + i * 30, petals[i]);
    p.setBrush(QColor(0xc2, 0x18, 0x5b));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(256, 270), 26, 26);
    sparkle(p, QPointF(380, 150), 26, Qt::white);
    sparkle(p, QPointF(140, 380), 16, Qt::white);
    return image;
}

QImage banner(int variant)
{
    const QSize size(1200, 600);
    // RGB32 has no alpha channel; each variant fills the whole rect before drawing anything else
    // on it.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    switch (variant) {
    case 0: // spring manicure: soft pink with a row of polished nails
        sky.setColorAt(0, QColor(0xff, 0xd6, 0xe0));
        sky.setColorAt(1, QColor(0xf4, 0x8f, 0xb1));
        p.fillRect(image.rect(), sky);
        // Dots come before the nails so the nails are painted over them.
        dots(p, size, Qt::white, 60, 11);
        for (int i = 0; i < 5; ++i) {
            const QColor polish[] = {QColor(0xe0, 0x34, 0x6d), QColor(0xad, 0x14, 0x57), QColor(0xff, 0x80, 0xab),
                                     QColor(0xc5, 0x11, 0x62), QColor(0xf0, 0x62, 0x92)};
            // The middle nail (i = 2) is raised 40 and made 40 longer, the two beside it are
            // raised 20, giving bases at y 560, 540, 520, 540, 560; angles fan from -14 to 14
            // degrees.
            drawNail(p, QPointF(760 + i * 90, 560 - (i == 2 ? 40 : i % 2 * 20)), 70, 190 + (i == 2 ? 40 : 0),
                     -14 + i * 7, polish[i]);
        }
        break;
    case 1: // gel polish colours: lavender with three bottles
        sky.setColorAt(0, QColor(0xed, 0xe7, 0xf6));
        sky.setColorAt(1, QColor(0x95, 0x75, 0xcd));
        p.fillRect(image.rect(), sky);
        dots(p, size, QColor(0xff, 0xff, 0xff), 50, 23);
        drawBottle(p, QPointF(780, 430), 1.3, QColor(0x7e, 0x57, 0xc2));
        drawBottle(p, QPointF(930, 470), 1.6, QColor(0xe0, 0x34, 0x6d));
        drawBottle(p, QPointF(1080, 440), 1.2, QColor(0x26, 0xa6, 0x9a));
        break;
    // Any variant other than 0 and 1 draws this one.
    default: // birthday treat: warm peach with confetti and sparkles
        sky.setColorAt(0, QColor(0xff, 0xe0, 0xb2));
        sky.setColorAt(1, QColor(0xfc, 0x9d, 0x64));
        p.fillRect(image.rect(), sky);
        {
            // Seeded like dots, so the 140 pieces land in the same places on each run; colours
            // cycle through the four entries.
            QRandomGenerator random(37);
            const QColor confetti[] = {QColor(0xe0, 0x34, 0x6d), QColor(0x7e, 0x57, 0xc2), QColor(0x26, 0xa6, 0x9a),
                                       QColor(0xff, 0xff, 0xff)};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 140; ++i) {
                p.save();
                p.translate(random.bounded(size.width()), random.bounded(size.height()));
                p.rotate(random.bounded(180));
                p.setBrush(confetti[i % 4]);
                p.drawRoundedRect(QRectF(-9, -4, 18, 8), 3, 3);
                p.restore();
            }
        }
        // Two rows of three: x 760, 910, 1060 with radii 30, 42, 54, and odd i moved down 40, so y
        // runs 150, 190, 150, 440, 400, 440.
        for (int i = 0; i < 6; ++i)
            sparkle(p, QPointF(760 + (i % 3) * 150, 150 + (i / 3) * 250 + (i % 2) * 40), 30 + (i % 3) * 12,
                    Qt::white);
        break;
    }
    // a soft veil on the left, where the kiosk draws the banner's title
    QLinearGradient veil(0, 0, 700, 0);
    veil.setColorAt(0, QColor(0, 0, 0, 70));
    veil.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 0, 700, size.height()), veil);
    return image;
}

bool save(const QImage &image, const QString &folder, const QString &id, const QString &file)
{
    QDir dir(folder);
    // mkpath creates the folder and its id subfolder as needed; a failure there or in writing the
    // PNG is reported on stderr.
    if (!dir.mkpath(id) || !image.save(dir.filePath(id + "/" + file), "PNG")) {
        std::fprintf(stderr, "make-demo-media: cannot write %s/%s\n", qPrintable(id), qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built so the tool runs with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-media DIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The ids are the ones devserver/demo/seed.json refers to.
    bool done = save(logo(), folder, "6571a0c0e1d2f3a4b5c6d7e8", "logo.png");
    // save is called before && done so every picture is tried even after an earlier one fails; the
    // exit code is 1 if any failed and 2 for wrong usage.
    done = save(banner(0), folder, "6571a0c0e1d2f3a4b5c6d7e9", "spring-manicure.png") && done;
    done = save(banner(1), folder, "6571a0c0e1d2f3a4b5c6d7ea", "gel-colours.png") && done;
    done = save(banner(2), folder, "6571a0c0e1d2f3a4b5c6d7eb", "birthday-treat.png") && done;
    return done ? 0 : 1;
}
