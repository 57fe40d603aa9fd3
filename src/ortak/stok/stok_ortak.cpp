#include "ortak/stok/stok_ortak.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimeZone>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "tema/tema.h"
#include "veri/dosya_adresi.h"
#include "veri/isletme_profili.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace stok_ortak {

// ---------------------------------------------------------------- numbers

QString trSayi(double sayi, int enAz, int enCok) {
  // The digits come from the one money rounder; the sign is this text's own:
  // every number below zero keeps it, also one that rounds to zero.
  const bool eksi = std::isfinite(sayi) && sayi < 0;
  const QString govde = para::sayiTr(std::fabs(sayi), enAz, enCok);
  return eksi ? QLatin1Char('-') + govde : govde;
}

double sN(const Json &deger) { return json::gercek(deger, 0, json::Metinden::Evet); }

std::optional<double> sayiOku(const QString &metin) { return para::virgulluOku(metin); }

QString iki2(qint64 sayi) { return metin::ikiHane(sayi); }

// ---------------------------------------------------------------- dates

namespace {

QString tarihParcasi(const QDate &d) {
  return iki2(d.day()) + QLatin1Char('.') + iki2(d.month()) + QLatin1Char('.') + QString::number(d.year());
}

QString saatParcasi(const QTime &t) { return iki2(t.hour()) + QLatin1Char(':') + iki2(t.minute()); }

// A time no date can show (not finite, or that far from the epoch) as the epoch.
QDateTime yerelZaman(double ms) {
  return QDateTime::fromMSecsSinceEpoch(json::msMi(ms).value_or(0), QTimeZone::systemTimeZone());
}

}  // namespace

QString gunMetni(const QDate &gun) {
  return QString::number(gun.year()) + QLatin1Char('-') + iki2(gun.month()) + QLatin1Char('-') +
         iki2(gun.day());
}

QString gunMetni(const QDateTime &zaman) { return gunMetni(zaman.date()); }

QDate gunOku(const QString &gunAnahtari) {
  static const QRegularExpression bicim(QStringLiteral(R"(^(-?\d+)-(\d{1,2})-(\d{1,2})$)"));
  const auto m = bicim.match(gunAnahtari.trimmed());
  if (!m.hasMatch()) return {};
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString trTarih(const QString &gunAnahtari) {
  const QDate d = gunOku(gunAnahtari);
  if (!d.isValid()) return {};
  // Noon local time: the day stays the same whatever the zone's offset.
  return tarihParcasi(QDateTime(d, QTime(12, 0), QTimeZone::systemTimeZone()).date());
}

QString gunSaat(double ms) {
  const QDateTime z = yerelZaman(ms);
  return iki2(z.date().day()) + QLatin1Char('.') + iki2(z.date().month()) + QLatin1Char(' ') +
         saatParcasi(z.time());
}

QString kisaZaman(double ms) {
  const QDateTime z = yerelZaman(ms);
  return tarihParcasi(z.date()) + QLatin1Char(' ') + saatParcasi(z.time());
}

QString tarihSaatMetni(const QDateTime &zaman) {
  return tarihParcasi(zaman.date()) + QLatin1Char(' ') + saatParcasi(zaman.time());
}

// ---------------------------------------------------------------- failures

QString stokHataMetni(const QString &metin) {
  static const QRegularExpression etiket(
      QStringLiteral(R"(^.*?(STOK|TEDARIK|MUHASEBE|EBELGE|ARAC|KIRALAMA):\s*)"));
  const auto m = etiket.match(metin);
  if (!m.hasMatch()) return metin;
  return metin.mid(m.capturedEnd());
}

QString stokHata(std::exception_ptr hata) { return stokHataMetni(paketler::hataMetni(std::move(hata))); }

// ---------------------------------------------------------------- images

namespace {

QImage resimCoz(const QByteArray &veri) {
  QBuffer b;
  b.setData(veri);
  b.open(QIODevice::ReadOnly);
  QImageReader okuyucu(&b);
  okuyucu.setDecideFormatFromContent(true);
  okuyucu.setAutoTransform(true);
  return okuyucu.read();
}

}  // namespace

QByteArray resimKucultHemen(const QByteArray &veri) {
  QImage r = resimCoz(veri);
  if (r.isNull()) throw std::runtime_error("Fotoğraf işlenemedi.");
  constexpr int sinir = 1400;
  if (r.height() > r.width()) {
    if (r.height() > sinir) r = r.scaledToHeight(sinir, Qt::SmoothTransformation);
  } else if (r.width() > sinir) {
    r = r.scaledToWidth(sinir, Qt::SmoothTransformation);
  }
  QByteArray cikti;
  QBuffer b(&cikti);
  b.open(QIODevice::WriteOnly);
  if (!r.convertToFormat(QImage::Format_RGB32).save(&b, "JPEG", 80))
    throw std::runtime_error("Fotoğraf işlenemedi.");
  return cikti;
}

QCoro::Task<QByteArray> resimKucult(QByteArray veri) {
  // Large pictures take tens of milliseconds: off the user-interface thread,
  // the worker with its own copy of the bytes and its failure handed back.
  auto soz = std::make_shared<QPromise<QByteArray>>();
  QFuture<QByteArray> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, veri] {
    try {
      soz->addResult(resimKucultHemen(veri));
    } catch (...) {
      soz->setException(std::current_exception());
    }
    soz->finish();
  });
  QByteArray sonuc = co_await gelecek;
  co_return sonuc;
}

std::optional<QByteArray> cizimPngHemen(const QList<Cizgi> &cizgiler, const QSizeF &boyut) {
  const int g = int(std::lround(boyut.width()));
  const int y = int(std::lround(boyut.height()));
  if (g <= 0 || y <= 0) return std::nullopt;
  QImage r(g, y, QImage::Format_ARGB32_Premultiplied);
  r.fill(0u);  // every pixel without alpha: no ground
  {
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    // The signature is ink on a document whatever the theme.
    QColor murekkep;
    murekkep.setRgb(0, 0, 0);
    p.setPen(QPen(murekkep, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Cizgi &c : cizgiler)
      for (qsizetype i = 0; i + 1 < c.size(); ++i) p.drawLine(c[i], c[i + 1]);
  }
  QByteArray cikti;
  QBuffer b(&cikti);
  b.open(QIODevice::WriteOnly);
  if (!r.save(&b, "PNG") || cikti.isEmpty()) return std::nullopt;
  return cikti;
}

QCoro::Task<std::optional<QByteArray>> cizimPng(QList<Cizgi> cizgiler, QSizeF boyut) {
  co_return cizimPngHemen(cizgiler, boyut);
}

QCoro::Task<std::optional<QString>> imzaliAdres(QString kova, QString yol) {
  co_return co_await dosya_adresi::imzali(std::move(kova), std::move(yol), 600);
}

// ---------------------------------------------------------------- profile

namespace {

// The read of one business while it runs: the callers that came meanwhile
// wait for its end.
class ProfilOkumasi : public QObject {
  Q_OBJECT
 public:
  std::optional<Json> sonuc;
  bool tamam = false;  // answered (a failure is not kept)
 Q_SIGNALS:
  void bitti();
};

struct ProfilDeposu {
  int surum = -1;  // the profile version the kept answers belong to
  std::map<QString, std::optional<Json>> bilinen;
  std::map<QString, std::shared_ptr<ProfilOkumasi>> bekleyen;
};

ProfilDeposu &profilDeposu() {
  static ProfilDeposu d;
  return d;
}

void profilSurumunuDenetle() {
  ProfilDeposu &d = profilDeposu();
  const int s = isletme_panel_sihirbaz::isProfiliSurumu().deger();
  if (s == d.surum) return;
  // A new business type or a switched feature: every kept answer is old.
  d.surum = s;
  d.bilinen.clear();
  d.bekleyen.clear();
}

QCoro::Task<> profilOku(QString kod, std::shared_ptr<ProfilOkumasi> o, int surum) {
  try {
    auto p = co_await isletme_profili::oku(kod);
    o->sonuc = p ? std::optional<Json>(p->ham) : std::nullopt;
    o->tamam = true;
  } catch (...) {
    // A failed read gives no profile now; it is not kept, so the next
    // caller asks again.
    o->sonuc = std::nullopt;
  }
  ProfilDeposu &d = profilDeposu();
  if (const auto it = d.bekleyen.find(kod); it != d.bekleyen.end() && it->second == o) d.bekleyen.erase(it);
  if (o->tamam && d.surum == surum) d.bilinen[kod] = o->sonuc;
  Q_EMIT o->bitti();
}

}  // namespace

QCoro::Task<std::optional<Json>> isletmeProfili(QString kod) {
  profilSurumunuDenetle();
  ProfilDeposu &d = profilDeposu();
  if (const auto it = d.bilinen.find(kod); it != d.bilinen.end()) co_return it->second;
  std::shared_ptr<ProfilOkumasi> o;
  if (const auto it = d.bekleyen.find(kod); it != d.bekleyen.end()) {
    o = it->second;
  } else {
    o = std::make_shared<ProfilOkumasi>();
    d.bekleyen.emplace(kod, o);
    profilOku(kod, o, d.surum);
  }
  // The read may have ended at once (no session): then its end has passed.
  if (const auto it = d.bekleyen.find(kod); it != d.bekleyen.end() && it->second == o)
    co_await qCoro(o.get(), &ProfilOkumasi::bitti);
  co_return o->sonuc;
}

void isletmeProfilleriniUnut() {
  ProfilDeposu &d = profilDeposu();
  d.bilinen.clear();
  d.bekleyen.clear();
}

QStringList planTurleri(const std::optional<Json> &profil) {
  return isletme_profili::planTurleri(profil ? *profil : Json());
}

QString ornek(const std::optional<QString> &profil, const QString &tur) {
  struct Satir {
    const char *profil;
    const char *kalem;
    const char *grup;  // nullptr: the "genel" text
  };
  static const Satir tablo[] = {
      {"genel", "Koli, Poşet, Etiket", "Malzeme, Ambalaj"},
      {"restoran", "Lavaş, Kıyma, Ayran", "Et, İçecek"},
      {"raf", "Süt, Ekmek, Su", "İçecek, Temel gıda"},
      {"hizmet", "Fermuar, İplik, Düğme", "Malzeme, Aksesuar"},
      {"nakliye", "Koli, Streç film, Bant", nullptr},
      {"kurye_firma", "Kask, Çanta, Yağmurluk", "Ekipman"},
  };
  const bool kalem = tur == QLatin1String("stokKalemi");
  auto bul = [&](const QString &ad) -> std::optional<QString> {
    for (const Satir &s : tablo) {
      if (ad != QLatin1String(s.profil)) continue;
      const char *m = kalem ? s.kalem : s.grup;
      if (!m) return std::nullopt;
      return QString::fromUtf8(m);
    }
    return std::nullopt;
  };
  const QString p = profil.value_or(QString());
  if (profil) {
    if (auto m = bul(p)) return *m;
  }
  if (isletme_profili::rafProfiliMi(p)) {
    if (auto m = bul(QStringLiteral("raf"))) return *m;
  }
  return *bul(QStringLiteral("genel"));
}

}  // namespace stok_ortak

#include "stok_ortak.moc"
