/*
 * Encodes text as a QR symbol and paints its modules onto a square image; the PNG form runs the
 * same drawing and encodes it in memory, passing a null image on as empty bytes.
 */
#include "platform/qr_kod.h"

#include <qrencode.h>

#include <QBuffer>
#include <QPainter>
#include <memory>

namespace qr_kod {

QImage goruntu(const QString &metin, int boyut) {
  if (boyut <= 0) return {};
  const QByteArray u = metin.toUtf8();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> kod(QRcode_encodeString8bit(u.constData(), 0, QR_ECLEVEL_L),
                                                      &QRcode_free);
  if (!kod || kod->width <= 0) return {};
  const int n = kod->width;
  QImage resim(boyut, boyut, QImage::Format_ARGB32);
  resim.fill(Qt::transparent);
  QPainter p(&resim);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // Module edges on whole pixels, so that neighbours meet without gaps.
  auto kenar = [n, boyut](int i) { return int(qint64(i) * boyut / n); };
  // QRect counts its second corner as inside, hence the minus one: 21 modules on 100 pixels have
  // edges at 0, 4, 9, so the first two cover 0 to 3 and 4 to 8.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (kod->data[y * n + x] & 1)
        p.drawRect(QRect(QPoint(kenar(x), kenar(y)), QPoint(kenar(x + 1) - 1, kenar(y + 1) - 1)));
  p.end();
  return resim;
}

QByteArray png(const QString &metin, int boyut) {
  const QImage r = goruntu(metin, boyut);
  if (r.isNull()) return {};
  QByteArray b;
  QBuffer tampon(&b);
  tampon.open(QIODevice::WriteOnly);
  if (!r.save(&tampon, "PNG")) return {};
  return b;
}

}  // namespace qr_kod
