// QR codes through libqrencode: error correction level L, the version chosen
// by the length of the text, square modules without a quiet zone.
#pragma once
#include <QImage>
#include <QString>

namespace qr_kod {

// The code of `metin` drawn as black modules without gaps on a transparent
// square of `boyut` pixels; a null image when it cannot be made.
QImage goruntu(const QString &metin, int boyut);
// The same image as PNG bytes; empty when it cannot be made.
QByteArray png(const QString &metin, int boyut);

}  // namespace qr_kod
