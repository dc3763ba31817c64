// iconblock: turns one size of the program's icon into the block an X11
// window's _NET_WM_ICON property holds for it, packed, at build time.
//
//   iconblock PNG OUTPUT
//
// The block is the width, the height and then width * height ARGB pixels
// (alpha in the high byte, not premultiplied), each a 32-bit number in this
// machine's byte order, as a client hands the property's CARDINALs to the
// X server. It is written packed as qCompress() packs (its length, 4 bytes
// big-endian, then its zlib stream): a tenth of its size. The program unpacks
// it piece by piece straight into the property (platform's WriteNetWmIcon),
// so that no PNG is decoded and no whole block is held.
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconblock PNG OUTPUT\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(input);
    const QSize size = reader.size();
    if (size.isEmpty()) {
        std::fprintf(stderr, "iconblock: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    std::vector<std::uint32_t> block(2 + size_t(size.width()) * size_t(size.height()));
    block[0] = std::uint32_t(size.width());
    block[1] = std::uint32_t(size.height());
    uchar *pixels = reinterpret_cast<uchar *>(&block[2]);
    // The PNG reader fills an image of the right size and format in place.
    QImage image(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32);
    if (!reader.read(&image)) {
        std::fprintf(stderr, "iconblock: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (image.constBits() != pixels) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(pixels + y * size.width() * 4, argb.constScanLine(y), size_t(size.width()) * 4);
    }

    const QByteArray packed =
        qCompress(reinterpret_cast<const uchar *>(block.data()),
                  qsizetype(block.size() * sizeof(std::uint32_t)), 9);
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || output.write(packed) != packed.size()
        || !output.flush()) {
        std::fprintf(stderr, "iconblock: %s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
