// render-assets: turns the logo sources into the images the application ships.
//
//   render-assets png IN.svg OUT.png WIDTH HEIGHT
//       draws the SVG at the given size on a transparent background
//   render-assets text-path FONT.ttf PIXEL_SIZE X BASELINE TEXT
//       prints the outline of TEXT set in the font as SVG path data, for drawing
//       wordmarks into the SVG sources as shapes (they then look the same everywhere,
//       with or without the font installed); the pen's end (X after the text) goes to stderr
#include <QRegularExpression>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>

#include <cstdio>

static QString pathData(const QPainterPath &path)
{
    QString d;
    const auto number = [](qreal v) { return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d + QLatin1Char('Z');
}

static int renderPng(const QStringList &args)
{
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-assets: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    QImage image(args.at(2).toInt(), args.at(3).toInt(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return image.save(args.at(1)) ? 0 : 1;
}

static int textPath(const QStringList &args)
{
    const QRawFont font(args.at(0), args.at(1).toDouble());
    if (!font.isValid()) {
        std::fprintf(stderr, "render-assets: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    const QString text = args.at(4);
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPointF pen(args.at(2).toDouble(), args.at(3).toDouble());
    QPainterPath outline;
    for (int i = 0; i < glyphs.size(); ++i) {
        outline.addPath(font.pathForGlyph(glyphs.at(i)).translated(pen));
        pen += advances.at(i);
    }
    std::printf("%s\n", qPrintable(pathData(outline)));
    std::fprintf(stderr, "end %.2f\n", pen.x());
    return 0;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("png") && args.size() == 4)
        return renderPng(args);
    if (command == QLatin1String("text-path") && args.size() == 5)
        return textPath(args);
    std::fprintf(stderr, "usage: render-assets png IN.svg OUT.png WIDTH HEIGHT\n"
                         "       render-assets text-path FONT.ttf PIXEL_SIZE X BASELINE TEXT\n");
    return 2;
}
