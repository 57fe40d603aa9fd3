#include "urunler/urunler_ortak.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <cmath>
#include <stdexcept>

#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "urunler/urunler_arka.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace urunler_sayfasi::detail {

QString fiyatMetni(const Json &fiyat) {
  if (!fiyat.is_number()) return QStringLiteral("—");
  const auto d = json::gercekMi(fiyat);
  if (!d) return QStringLiteral("—");
  return para::tlKisa(*d);
}

QList<Json> gruplariOku(const Json &cevap) {
  QList<Json> l;
  for (const Json &g : json::liste(cevap)) l << (g.is_object() ? g : Json::object());
  return l;
}

QList<Json> gruplariOku(Json &&cevap) {
  QList<Json> l;
  if (!cevap.is_array()) return l;
  l.reserve(qsizetype(cevap.size()));
  for (Json &g : cevap) l << (g.is_object() ? std::move(g) : Json::object());
  return l;
}

QString grupBasligi(const Json &grup) {
  const QString k = urunler_arka::grupAnahtari(grup);
  return k.isEmpty() ? QStringLiteral("Kategorisiz") : k;
}

QStringList kategoriler(const QList<Json> &gruplar) {
  QStringList l;
  for (const Json &g : gruplar)
    if (const QString k = urunler_arka::grupAnahtari(g); !k.isEmpty()) l << k;
  return l;
}

int hedefGenislik(const QString &gorunum) {
  if (gorunum == QLatin1String("orta")) return 180;
  if (gorunum == QLatin1String("kucuk")) return 130;
  return 230;
}

int sutunSayisi(double genislik, int hedef) {
  const double s = std::floor(genislik / std::max(1, hedef));
  return int(std::clamp(s, 1.0, 10.0));
}

double kartGenisligi(double genislik, int sutun) { return (genislik - 10.0 * (sutun - 1)) / sutun; }

bool gecerliGorunum(const QString &g) {
  return g == QLatin1String("buyuk") || g == QLatin1String("orta") || g == QLatin1String("kucuk") ||
         g == QLatin1String("liste");
}

std::optional<Json> fiyatOku(const QString &metin) {
  QString t = metin.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.isEmpty()) return Json(nullptr);
  const auto d = para::virgulluOku(t);
  if (!d) return std::nullopt;
  if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
    bool tamam = false;
    const qint64 n = t.toLongLong(&tamam);
    if (tamam) return Json(n);
  }
  return Json(*d);
}

QString etiketiKes(const QString &metin, const QString &etiket) {
  const qsizetype satirSonu = metin.indexOf(QLatin1Char('\n'));
  const QString ilk = satirSonu < 0 ? metin : metin.left(satirSonu);
  const qsizetype i = ilk.indexOf(etiket);
  if (i < 0) return metin;
  qsizetype j = i + etiket.size();
  while (j < metin.size() && metin[j].isSpace()) ++j;
  return metin.mid(j);
}

const Json &ornekMenu() {
  static const Json satirlar = [] {
    struct S {
      const char *k, *a;
      int f;
      const char *c;
    };
    static const S t[] = {
        {"Et Döner", "Et Döner Dürüm", 250, "Lavaş, domates, soğan, maydanoz"},
        {"Et Döner", "Yarım Ekmek Et Döner", 265, "Ekmek arası, turşu ile"},
        {"Et Döner", "Et Döner Porsiyon", 320, "Pilav, közlenmiş biber, domates"},
        {"Et Döner", "Et İskender", 400, "Tereyağı, domates sosu, yoğurt"},
        {"Tavuk Döner", "Tavuk Döner Dürüm", 180, "Lavaş, patates, turşu"},
        {"Tavuk Döner", "Yarım Ekmek Tavuk Döner", 175, "Ekmek arası, turşu ile"},
        {"Tavuk Döner", "Tavuk Döner Porsiyon", 220, "Pilav, patates, salata"},
        {"Tavuk Döner", "Tavuk İskender", 230, "Tereyağı, domates sosu, yoğurt"},
        {"Menüler", "Tavuk Dürüm Menü", 240, "Tavuk dürüm + patates + ayran"},
        {"Menüler", "Et Dürüm Menü", 310, "Et dürüm + patates + ayran"},
        {"Menüler", "Çift Tavuk Dürüm Menü", 300, "İki tavuk dürüm + iki ayran"},
        {"Yan Ürünler", "Patates Kızartması", 70, ""},
        {"Yan Ürünler", "Pilav", 60, ""},
        {"İçecekler", "Ayran", 30, ""},
        {"İçecekler", "Kola", 45, "33 cl kutu"},
        {"İçecekler", "Şalgam", 35, ""},
        {"İçecekler", "Su", 15, ""},
        {"Tatlılar", "Künefe", 130, ""},
        {"Tatlılar", "Sütlaç", 80, ""},
    };
    Json l = Json::array();
    for (const S &s : t) {
      Json r = Json::object();
      r["kategori"] = s.k;
      r["ad"] = s.a;
      r["fiyat"] = s.f;
      r["aciklama"] = s.c;
      l.push_back(std::move(r));
    }
    return l;
  }();
  return satirlar;
}

bool ornekSunulur(bool yuklendi, int adet, const std::optional<QString> &profil) {
  return yuklendi && adet < 5 && profil && *profil == QLatin1String("restoran");
}

// ---------------------------------------------------------------- photo

QByteArray fotografHazirla(const QByteArray &dosya, qsizetype enCok) {
  QBuffer b;
  b.setData(dosya);
  b.open(QIODevice::ReadOnly);
  QImageReader okuyucu(&b);
  okuyucu.setDecideFormatFromContent(true);
  QImage r = okuyucu.read();
  if (r.isNull()) throw std::runtime_error("Fotoğraf okunamadı.");
  if (r.width() < r.height()) {
    if (r.height() > 800) r = r.scaledToHeight(800, Qt::SmoothTransformation);
  } else if (r.width() > 800) {
    r = r.scaledToWidth(800, Qt::SmoothTransformation);
  }
  // A JPEG has no transparency: transparent areas become white paper.
  QImage duz(r.size(), QImage::Format_RGB32);
  QColor kagit;  // the picture's paper, not a screen colour
  kagit.setRgb(255, 255, 255);
  duz.fill(kagit);
  {
    QPainter p(&duz);
    p.drawImage(0, 0, r);
  }
  QByteArray cikti;
  QBuffer c(&cikti);
  c.open(QIODevice::WriteOnly);
  if (!duz.save(&c, "JPEG", 82)) throw std::runtime_error("Fotoğraf okunamadı.");
  if (cikti.size() > enCok) throw std::runtime_error("Fotoğraf küçültülemedi (en çok 400 KB).");
  return cikti;
}

QString fotografYolu(const QString &kod, qint64 id, qint64 ms) {
  return kod + QLatin1Char('/') + QString::number(id) + QLatin1Char('-') + QString::number(ms) +
         QStringLiteral(".jpg");
}

// ---------------------------------------------------------------- editor

Alanlar urunAlanlari(const std::optional<QString> &profil) {
  if (!profil || *profil == QLatin1String("restoran")) return {true, true, true};
  if (*profil == QLatin1String("hizmet") || *profil == QLatin1String("cicekci")) return {true, false, false};
  return {};
}

QString fiyatYazi(const Json &deger) {
  QString s;
  if (deger.is_string())
    s = json::metin(deger);
  else if (deger.is_number())
    s = deger::yaziDegeri(deger).value_or(QString());
  else if (!deger.is_null())
    s = deger::metinHali(deger);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

namespace {

Json saklananFiyat(const QString &yazilan) {
  QString t = yazilan.trimmed();
  if (t.isEmpty()) return nullptr;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return json::ss(t);
}

}  // namespace

Json icerikleriYaz(const QList<IcerikP> &ic) {
  Json l = Json::array();
  for (const IcerikP &c : ic) {
    if (c->ad.trimmed().isEmpty()) continue;
    Json m = Json::object();
    m["ad"] = json::ss(c->ad.trimmed());
    m["miktar"] = json::ss(c->miktar.trimmed());
    m["tur"] = c->tur ? Json(json::ss(*c->tur)) : Json(nullptr);
    Json s = Json::array();
    for (const SecenekP &o : c->secenekler) {
      Json x = Json::object();
      x["ad"] = json::ss(o->ad);
      x["fiyat"] = saklananFiyat(o->fiyat);
      s.push_back(std::move(x));
    }
    m["secenekler"] = std::move(s);
    l.push_back(std::move(m));
  }
  return l;
}

Json ekstralariYaz(const QList<SecenekP> &ek) {
  Json l = Json::array();
  for (const SecenekP &e : ek) {
    if (e->ad.trimmed().isEmpty()) continue;
    Json x = Json::object();
    x["ad"] = json::ss(e->ad.trimmed());
    x["fiyat"] = saklananFiyat(e->fiyat);
    l.push_back(std::move(x));
  }
  return l;
}

QString icerikMetni(const QList<IcerikP> &ic, const QList<SecenekP> &ek) {
  QStringList a;
  for (const IcerikP &c : ic) {
    if (c->ad.trimmed().isEmpty()) continue;
    a << (c->miktar.trimmed().isEmpty() ? c->ad : c->ad + QLatin1Char(' ') + c->miktar);
  }
  QStringList b;
  for (const SecenekP &e : ek)
    if (!e->ad.trimmed().isEmpty()) b << e->ad;
  QStringList parcalar;
  if (!a.isEmpty()) parcalar << a.join(QStringLiteral(", "));
  if (!b.isEmpty()) parcalar << QStringLiteral("ekstra: ") + b.join(QStringLiteral(", "));
  return parcalar.join(QStringLiteral(" · "));
}

bool turSec(Icerik &ic, const std::optional<QString> &tur) {
  if (tur == ic.tur) return false;
  ic.tur = tur;
  QStringList adlar;
  if (tur == QStringLiteral("adet"))
    adlar = {QStringLiteral("1 adet"), QStringLiteral("2 adet")};
  else if (tur == QStringLiteral("gramaj"))
    adlar = {ic.miktar.isEmpty() ? QStringLiteral("100 gr") : ic.miktar, QStringLiteral("150 gr")};
  else
    adlar = {QStringLiteral("az"), QStringLiteral("bol")};
  ic.secenekler.clear();
  for (const QString &a : adlar) ic.secenekler << std::make_shared<Secenek>(Secenek{a, QString()});
  return true;
}

SecenekP secenekBul(Icerik &ic, const QString &ad, bool olustur) {
  for (const SecenekP &s : ic.secenekler)
    if (s->ad == ad) return s;
  if (!olustur) return nullptr;
  auto s = std::make_shared<Secenek>(Secenek{ad, QString()});
  ic.secenekler << s;
  return s;
}

Dakika dakikaTemizle(const QString &yazilan) {
  Dakika d;
  for (const QChar c : yazilan)
    if (c >= u'0' && c <= u'9') d.alan += c;
  d.verilen = d.alan.left(3);
  return d;
}

QString ortalamaYazisi(double ortalama) { return QString::number(json::enYakinTam(ortalama).value_or(0)); }

Json dakikaDegeri(const QString &metin) {
  bool tamam = false;
  const qint64 n = metin.trimmed().toLongLong(&tamam);
  if (!tamam) return nullptr;
  return n;
}

}  // namespace urunler_sayfasi::detail
