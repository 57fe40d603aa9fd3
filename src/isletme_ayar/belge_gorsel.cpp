#include "isletme_ayar/belge_gorsel.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileDialog>
#include <QFuture>
#include <QImage>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "ortak/ogeler/bilesenler.h"
#include "tema/tema.h"

namespace {
std::function<QString()> &secici() {
  static std::function<QString()> s;
  return s;
}

const char *kOkunamadi = "Görsel okunamadı, başka bir görsel deneyin.";

// A picture file larger than this is refused before it is read: no photo or
// scan needs it, and it keeps a mistaken choice from filling the memory.
constexpr qint64 kEnBuyukDosya = 64LL * 1024 * 1024;
}  // namespace

namespace profil_gorsel {

QSize _hedefBoyut(QSize b, int sinir) {
  const int uzun = std::max(b.width(), b.height());
  if (b.isEmpty() || uzun <= sinir) return b;
  if (b.width() >= b.height())
    return {sinir, std::max(1, static_cast<int>(std::lround(double(b.height()) * sinir / b.width())))};
  return {std::max(1, static_cast<int>(std::lround(double(b.width()) * sinir / b.height()))), sinir};
}

QString _hazirla(const QByteArray &dosya, int sinir) {
  QImage g;
  if (!g.loadFromData(dosya) || g.isNull()) throw std::runtime_error(kOkunamadi);
  const QSize hedef = _hedefBoyut(g.size(), sinir);
  // Qt's smooth scaling averages the source pixels that each new pixel
  // covers when it shrinks a picture.
  if (hedef != g.size()) g = g.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (g.hasAlphaChannel()) {
    // JPEG has no transparency: transparent parts become white, not black.
    QImage duz(g.size(), QImage::Format_RGB32);
    duz.fill(tema::renk(tema::Rol::yuzey));
    QPainter(&duz).drawImage(0, 0, g);
    g = std::move(duz);
  }
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  if (!g.save(&b, "JPEG", 80)) throw std::runtime_error(kOkunamadi);
  return QString::fromLatin1(jpeg.toBase64());
}

QCoro::Task<std::optional<QString>> _gorselSec(int sinir, QWidget *baglam) {
  QString yol;
  if (secici()) {
    yol = secici()();
  } else {
    auto *d = new QFileDialog(baglam, QString(), QString(),
                              QStringLiteral("Görsel (*.jpg *.jpeg *.png *.webp *.bmp *.gif)"));
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    auto secilen = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (sonuc != QDialog::Accepted || secilen->isEmpty()) co_return std::nullopt;
    yol = secilen->first();
  }
  if (yol.isEmpty()) co_return std::nullopt;

  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kEnBuyukDosya) throw std::runtime_error(kOkunamadi);
  const QByteArray veri = f.readAll();
  f.close();

  // Decoding a camera photo and scaling it takes long enough to freeze the
  // window; the worker gets its own copy of the bytes.
  auto soz = std::make_shared<QPromise<QString>>();
  QFuture<QString> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, veri, sinir] {
    try {
      soz->addResult(_hazirla(veri, sinir));
    } catch (...) {
      soz->setException(std::current_exception());
    }
    soz->finish();
  });
  QString metin = co_await gelecek;
  co_return metin;
}

void dosyaSeciciAyarla(std::function<QString()> s) { secici() = std::move(s); }

}  // namespace profil_gorsel
