/*
 * Draws the catalogue's placeholder pictures with QPainter and hands them out as encoded JPEG or
 * PNG bytes. A request enters through render(), which rejects unlisted sizes, looks in a cache
 * shared between threads, and on a miss calls draw() to paint and encode the picture. The mutex
 * guards the cache, its insertion order and its byte total, which have to change together; drawing
 * itself needs no lock because each call paints its own canvas.
 */
#include "CatalogueImages.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace demo {

namespace {

using Kind = CatalogueImage::Kind;

// Width and height of the full-size ("original") image of each kind.
QSize originalSize(Kind kind) {
    switch (kind) {
    case Kind::Poster:
        return {1000, 1500};
    case Kind::Backdrop:
        return {1920, 1080};
    case Kind::Profile:
        return {600, 900};
    case Kind::Still:
        return {1280, 720};
    case Kind::Logo:
        return {1000, 400};
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return {500, 750};
}

// Scales the original size to a segment such as "w500" or "h632", keeping the proportions. It
// relies on render() having passed the segment through knownSize(), so that a number follows the
// first letter.
QSize sizeFor(Kind kind, const QString& segment) {
    const QSize original = originalSize(kind);
    if (segment == QLatin1String("original"))
        return original;
    const int value = segment.mid(1).toInt();
    // Multiplying before dividing keeps the integer arithmetic accurate: "h632" for a profile
    // gives 632 * 600 / 900 = 421 wide. The floor of 1 stops a rounded-down side from making an
    // empty image.
    if (segment.startsWith(u'h'))
        return {std::max(1, value * original.width() / original.height()), value};
    return {value, std::max(1, value * original.height() / original.width())};
}

// First letters of at most two words, so "Mary Ann Lee" gives "MA". Skipping empty parts matters
// because front() needs a non-empty string.
QString initials(const QString& name) {
    QString out;
    for (const QString& part : name.split(u' ', Qt::SkipEmptyParts).mid(0, 2))
        out += part.front().toUpper();
    return out;
}

void drawText(QPainter& p, const QRect& box, const QString& text, int pixelSize, int flags,
              bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Small sizes would otherwise round to unreadable or zero pixels: a subtitle on a 45-wide
    // poster asks for 45 / 22 = 2 and gets 6.
    font.setPixelSize(std::max(6, pixelSize));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 150)); // a soft shadow keeps text readable on light hues
    p.drawText(box.translated(std::max(1, pixelSize / 16), std::max(1, pixelSize / 16)),
               flags | Qt::TextWordWrap, text);
    p.setPen(Qt::white);
    p.drawText(box, flags | Qt::TextWordWrap, text);
}

} // namespace

bool CatalogueImages::knownSize(const QString& size) {
    static const QStringList sizes{
        QStringLiteral("w45"),  QStringLiteral("w92"),     QStringLiteral("w154"),
        QStringLiteral("w185"), QStringLiteral("w300"),    QStringLiteral("w342"),
        QStringLiteral("w500"), QStringLiteral("w780"),    QStringLiteral("w1280"),
        QStringLiteral("h632"), QStringLiteral("original")};
    return sizes.contains(size);
}

std::optional<CatalogueImages::Image> CatalogueImages::render(const CatalogueImage& image,
                                                              const QString& size) {
    // Checked before anything is drawn or cached, so a request can't choose arbitrary dimensions.
    if (!knownSize(size))
        return std::nullopt;
    const QString key =
        size + u'|' + QString::number(int(image.kind)) + u'|' + image.title + u'|' + image.subtitle;
    {
        const std::lock_guard lock(mutex_);
        const auto it = cache_.constFind(key);
        if (it != cache_.cend())
            return *it;
    }
    // Drawn outside the lock: two threads asking for the same new image both draw it once.
    Image drawn = draw(image, size);
    const std::lock_guard lock(mutex_);
    // Another thread may have stored the same key while this one was drawing. Inserting again
    // would list the key twice in order_ and count its bytes twice.
    if (!cache_.contains(key)) {
        cache_.insert(key, drawn);
        order_.append(key);
        cachedBytes_ += drawn.bytes.size();
        // Evicts the oldest insertions first; a cache hit doesn't renew an entry. A picture bigger
        // than the whole limit is dropped again at once, but the caller still gets its own copy.
        while (cachedBytes_ > cacheLimit_ && !order_.isEmpty()) {
            cachedBytes_ -= cache_.take(order_.takeFirst()).bytes.size();
        }
    }
    return drawn;
}

CatalogueImages::Image CatalogueImages::draw(const CatalogueImage& image,
                                             const QString& size) const {
    const QSize dims = sizeFor(image.kind, size);
    const bool logo = image.kind == Kind::Logo;
    QImage canvas(dims, logo ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor base = QColor::fromHsv(image.hue, 170, 200);
    // The modulo keeps the shifted hue within 0..359: 340 becomes 20.
    const QColor dark = QColor::fromHsv((image.hue + 40) % 360, 200, 45);
    const int w = dims.width();
    const int h = dims.height();
    const QRect inner(w / 12, h / 12, w - w / 6, h - h / 6);

    switch (image.kind) {
    case Kind::Poster: {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, base);
        g.setColorAt(1, dark);
        p.fillRect(canvas.rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28));
        // The circle deliberately runs past the top and right edges, where the canvas clips it.
        p.drawEllipse(QPoint(w * 3 / 4, h / 4), w / 2, w / 2);
        drawText(p, inner.adjusted(0, h / 3, 0, 0), image.title, w / 9,
                 Qt::AlignHCenter | Qt::AlignTop);
        drawText(p, inner, image.subtitle, w / 22, Qt::AlignHCenter | Qt::AlignBottom, false);
        break;
    }
    case Kind::Backdrop:
    case Kind::Still: {
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, dark);
        g.setColorAt(1, base);
        p.fillRect(canvas.rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 22));
        p.drawEllipse(QPoint(w / 5, h), h, h);
        const bool still = image.kind == Kind::Still;
        drawText(p, inner, image.title, still ? h / 5 : h / 9, Qt::AlignLeft | Qt::AlignBottom);
        drawText(p, inner, image.subtitle, h / 20, Qt::AlignRight | Qt::AlignTop, false);
        break;
    }
    case Kind::Profile: {
        QRadialGradient g(QPointF(w / 2.0, h / 3.0), h * 0.8);
        g.setColorAt(0, base);
        g.setColorAt(1, dark);
        p.fillRect(canvas.rect(), g);
        drawText(p, QRect(0, h / 6, w, h / 2), initials(image.title), w / 3, Qt::AlignCenter);
        drawText(p, inner, image.title, w / 12, Qt::AlignHCenter | Qt::AlignBottom);
        break;
    }
    case Kind::Logo:
        drawText(p, canvas.rect(), image.title, h / 3, Qt::AlignCenter);
        break;
    }
    // Painting has to be finished before the canvas is encoded below.
    p.end();

    Image out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    // Logos have no background fill, so they need PNG to keep their transparency; JPEG has no
    // alpha channel.
    if (logo) {
        canvas.save(&buffer, "PNG");
        out.contentType = "image/png";
    } else {
        canvas.save(&buffer, "JPEG", 85);
        out.contentType = "image/jpeg";
    }
    return out;
}

} // namespace demo
